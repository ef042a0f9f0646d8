#include "platform/known_folders.h"

#include <string>

namespace korvane::platform {

std::filesystem::path proton_documents_folder(const std::filesystem::path& library, unsigned app_id) {
    return library / "steamapps" / "compatdata" / std::to_string(app_id) / "pfx" / "drive_c" / "users" /
           "steamuser" / "Documents";
}

}  // namespace korvane::platform
