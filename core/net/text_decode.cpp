#include "net/text_decode.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <memory>
#include <vector>

#include "base/text.h"

namespace korvane {

namespace {

struct ConverterDeleter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

std::unique_ptr<UConverter, ConverterDeleter> open_converter(const std::string& charset) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* c = ucnv_open(charset.c_str(), &status);
    if (U_FAILURE(status)) return nullptr;
    return std::unique_ptr<UConverter, ConverterDeleter>(c);
}

// Every byte that does not decode becomes U+FFFD, whatever the converter's own substitute.
void to_replacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                    UConverterCallbackReason reason, UErrorCode* error) {
    if (reason > UCNV_IRREGULAR) return;
    *error = U_ZERO_ERROR;
    const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
}

}  // namespace

std::string content_type_charset(std::string_view content_type) {
    std::size_t at = 0;
    while ((at = content_type.find(';', at)) != std::string_view::npos) {
        ++at;
        std::string_view param = content_type.substr(at);
        param = param.substr(0, param.find(';'));
        param = trim_ascii_space(param);
        const auto eq = param.find('=');
        if (eq == std::string_view::npos) continue;
        std::string key;
        for (char c : trim_ascii_space(param.substr(0, eq))) key += ascii_lower(c);
        if (key != "charset") continue;
        std::string_view value = trim_ascii_space(param.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return {};
}

std::string decode_body_text(std::string_view body, std::string_view content_type) {
    std::string charset = content_type_charset(content_type);
    auto converter = charset.empty() ? nullptr : open_converter(charset);
    if (!converter) converter = open_converter("UTF-8");
    if (!converter || body.empty()) return std::string(body);

    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(converter.get(), to_replacement, nullptr, nullptr, nullptr, &status);

    std::vector<UChar> wide(body.size() * 2 + 16);
    status = U_ZERO_ERROR;
    const int32_t wide_len = ucnv_toUChars(converter.get(), wide.data(), static_cast<int32_t>(wide.size()),
                                           body.data(), static_cast<int32_t>(body.size()), &status);
    if (U_FAILURE(status)) return std::string(body);
    std::string out(static_cast<std::size_t>(wide_len) * 3 + 4, '\0');
    int32_t out_len = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &out_len, wide.data(), wide_len, 0xFFFD,
                       nullptr, &status);
    if (U_FAILURE(status)) return std::string(body);
    out.resize(static_cast<std::size_t>(out_len));
    return out;
}

}  // namespace korvane
