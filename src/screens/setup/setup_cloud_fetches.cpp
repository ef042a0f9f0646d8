#include "screens/setup/setup_cloud_fetches.h"

#include <utility>

#include "net/setup_cloud.h"

namespace korvane {
namespace {

SetupCloudRequest request(const std::string& base, const std::atomic<bool>* cancel) {
    SetupCloudRequest r;
    r.base = base;
    r.cancel = cancel;
    return r;
}

}  // namespace

SetupCloudFetches setup_cloud_fetches(std::string base) {
    SetupCloudFetches f;
    f.manifest = [base](const std::atomic<bool>* cancel) { return fetch_setup_manifest(request(base, cancel)); };
    f.car_setups = [base](std::string_view car, const std::atomic<bool>* cancel) {
        return fetch_car_setups(request(base, cancel), car);
    };
    return f;
}

}  // namespace korvane
