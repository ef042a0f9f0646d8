#include "net/text_decode.h"

#include "base/text.h"
#include "net/http_exchange.h"

namespace korvane {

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
    if (body.empty()) return {};
    const std::string charset = content_type_charset(content_type);
    std::optional<std::string> text;
    if (!charset.empty()) text = net_system::decode_charset(body, charset);
    if (!text) text = net_system::decode_charset(body, "UTF-8");
    return text ? std::move(*text) : std::string(body);
}

}  // namespace korvane
