// One exchange on WinHTTP, in its asynchronous mode so that the waiting thread can look at
// the cancel flag and the deadlines every 50 ms and close the request at once. A session is
// made afresh for each request and dropped after it; WinHTTP's own time-outs are set to
// the time left as well. Redirects, cookies and the system's log-on are turned off: the
// shared side follows redirects itself, and nothing but the User-Agent is ever sent.

#include <windows.h>
#include <winhttp.h>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "net/http_exchange.h"
#include "platform/windows/wide_text.h"

namespace korvane::net_system {

namespace {

using namespace std::chrono_literals;
using platform::windows::to_utf8;
using platform::windows::to_wide;

constexpr auto k_check_every = 50ms;

// What WinHTTP's callbacks hand to the waiting thread. Held by both: by the waiting side
// until it has closed the request, and by WinHTTP until it says the request is gone (which
// may be later: a pending read can outlive the close), whichever lets go last frees it.
struct Shared {
    enum class Event { None, Sent, Headers, Read, Error };

    std::mutex lock;
    std::condition_variable changed;
    Event event = Event::None;
    DWORD bytes = 0;
    DWORD error = 0;
    DWORD certificate_flags = 0;
    int holders = 1;
    std::vector<char> buffer = std::vector<char>(64 * 1024);
};

void let_go(Shared* s) {
    bool last = false;
    {
        std::lock_guard guard(s->lock);
        last = --s->holders == 0;
    }
    if (last) delete s;
}

void CALLBACK on_status(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info, DWORD length) {
    auto* s = reinterpret_cast<Shared*>(context);
    if (s == nullptr) return;
    if (status == WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING) return let_go(s);
    std::lock_guard guard(s->lock);
    switch (status) {
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE: s->event = Shared::Event::Sent; break;
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE: s->event = Shared::Event::Headers; break;
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
            s->event = Shared::Event::Read;
            s->bytes = length;
            break;
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR:
            s->event = Shared::Event::Error;
            s->error = info != nullptr ? static_cast<WINHTTP_ASYNC_RESULT*>(info)->dwError : ERROR_WINHTTP_INTERNAL_ERROR;
            break;
        case WINHTTP_CALLBACK_STATUS_SECURE_FAILURE:
            if (info != nullptr) s->certificate_flags = *static_cast<DWORD*>(info);
            break;
        default: return;
    }
    s->changed.notify_all();
}

std::string certificate_words(DWORD flags) {
    std::string why;
    const auto add = [&](DWORD flag, const char* text) {
        if ((flags & flag) == 0) return;
        if (!why.empty()) why += ", ";
        why += text;
    };
    add(WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CA, "its authority is not trusted");
    add(WINHTTP_CALLBACK_STATUS_FLAG_CERT_CN_INVALID, "it names another host");
    add(WINHTTP_CALLBACK_STATUS_FLAG_CERT_DATE_INVALID, "it has expired or is not valid yet");
    add(WINHTTP_CALLBACK_STATUS_FLAG_CERT_REVOKED, "it was revoked");
    add(WINHTTP_CALLBACK_STATUS_FLAG_CERT_REV_FAILED, "its revocation could not be checked");
    add(WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CERT, "it is not valid");
    add(WINHTTP_CALLBACK_STATUS_FLAG_SECURITY_CHANNEL_ERROR, "the secure channel failed");
    return why.empty() ? "the server's certificate was not accepted" : "the server's certificate was refused: " + why;
}

// WinHTTP's failures in words of this program's own; others in the system's.
std::string failure_words(DWORD code, DWORD certificate_flags) {
    switch (code) {
        case ERROR_WINHTTP_CANNOT_CONNECT:
        case WSAECONNREFUSED: return "could not connect to the server";
        case ERROR_WINHTTP_NAME_NOT_RESOLVED: return "the server's name could not be resolved";
        case ERROR_WINHTTP_CONNECTION_ERROR:
        case WSAECONNRESET:
        case WSAECONNABORTED: return "the connection was closed or reset";
        case ERROR_WINHTTP_INVALID_SERVER_RESPONSE: return "the server's answer could not be understood";
        case ERROR_WINHTTP_OPERATION_CANCELLED: return "cancelled";
        case ERROR_WINHTTP_SECURE_FAILURE: return certificate_words(certificate_flags);
        case ERROR_WINHTTP_SECURE_INVALID_CA: return certificate_words(WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CA);
        case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
            return certificate_words(WINHTTP_CALLBACK_STATUS_FLAG_CERT_CN_INVALID);
        case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
            return certificate_words(WINHTTP_CALLBACK_STATUS_FLAG_CERT_DATE_INVALID);
        case ERROR_WINHTTP_SECURE_CERT_REVOKED: return certificate_words(WINHTTP_CALLBACK_STATUS_FLAG_CERT_REVOKED);
        case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
            return certificate_words(WINHTTP_CALLBACK_STATUS_FLAG_SECURITY_CHANNEL_ERROR);
        default: break;
    }
    if (code >= WINHTTP_ERROR_BASE && code < WINHTTP_ERROR_BASE + 1000) return fmt::format("WinHTTP error {}", code);
    return platform::windows::error_text(code);
}

// A failure of the system's client into the exchange: its own time-out (Wine reports the
// socket's) in the words of the phase's deadline, the rest in words.
void report(Exchange& exchange, DWORD code, DWORD certificate_flags = 0) {
    if (code == ERROR_WINHTTP_TIMEOUT || code == WSAETIMEDOUT) return exchange.timed_out();
    exchange.fail(failure_words(code, certificate_flags));
}

DWORD milliseconds(std::chrono::milliseconds ms) {
    return static_cast<DWORD>(std::clamp<std::int64_t>(ms.count(), 1, INT_MAX));
}

// A header of the answer as text, "" when it has none.
std::string header(HINTERNET request, DWORD which) {
    DWORD size = 0;
    WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER, &size,
                        WINHTTP_NO_HEADER_INDEX);
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size == 0) return {};
    std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
    if (!WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, value.data(), &size,
                             WINHTTP_NO_HEADER_INDEX)) {
        return {};
    }
    value.resize(size / sizeof(wchar_t));
    return to_utf8(value);
}

class Request {
public:
    Request(HINTERNET handle, Shared* shared) : handle_(handle), shared_(shared) {}

    // Closes the request, which cancels what is pending, without waiting for it to end.
    ~Request() {
        WinHttpCloseHandle(handle_);
        let_go(shared_);
    }
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // Waits for the step begun to end, looking at the exchange's deadlines and cancel flag
    // meanwhile; false with the exchange's failure set when it did not end well.
    bool step(Exchange& exchange, Shared::Event wanted) {
        std::unique_lock guard(shared_->lock);
        for (;;) {
            if (shared_->event != Shared::Event::None) break;
            guard.unlock();
            const bool stop = exchange.must_stop();
            guard.lock();
            if (stop) return false;
            shared_->changed.wait_for(guard, k_check_every);
        }
        const Shared::Event got = std::exchange(shared_->event, Shared::Event::None);
        if (got == wanted) return true;
        const DWORD code = got == Shared::Event::Error ? shared_->error : ERROR_WINHTTP_INTERNAL_ERROR;
        const DWORD flags = shared_->certificate_flags;
        guard.unlock();
        report(exchange, code, flags);
        return false;
    }

    DWORD read_bytes() {
        std::lock_guard guard(shared_->lock);
        return shared_->bytes;
    }

    HINTERNET handle() const { return handle_; }
    Shared& shared() { return *shared_; }

private:
    HINTERNET handle_;
    Shared* shared_;
};

struct HandleCloser {
    void operator()(HINTERNET h) const { WinHttpCloseHandle(h); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

void drive(Request& r, Exchange& exchange) {
    HINTERNET h = r.handle();
    if (!WinHttpSendRequest(h, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0,
                            reinterpret_cast<DWORD_PTR>(&r.shared()))) {
        return report(exchange, GetLastError());
    }
    if (!r.step(exchange, Shared::Event::Sent)) return;
    if (!WinHttpReceiveResponse(h, nullptr)) return report(exchange, GetLastError());
    if (!r.step(exchange, Shared::Event::Headers)) return;

    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(h, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                             &status, &size, WINHTTP_NO_HEADER_INDEX)) {
        return report(exchange, GetLastError());
    }
    if (!exchange.head(static_cast<long>(status), header(h, WINHTTP_QUERY_CONTENT_TYPE),
                       header(h, WINHTTP_QUERY_LOCATION))) {
        return;  // a redirect's or an error's body is never read
    }
    // The body's own time-out from here on (where the system's client takes it).
    DWORD left = milliseconds(exchange.time_left());
    WinHttpSetOption(h, WINHTTP_OPTION_RECEIVE_TIMEOUT, &left, sizeof left);
    const std::string length_text = header(h, WINHTTP_QUERY_CONTENT_LENGTH);
    std::vector<char>& buffer = r.shared().buffer;
    for (;;) {
        if (!WinHttpReadData(h, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr)) {
            return report(exchange, GetLastError());
        }
        if (!r.step(exchange, Shared::Event::Read)) return;
        const DWORD n = r.read_bytes();
        if (n == 0) break;
        if (!exchange.body(std::string_view(buffer.data(), n)) || exchange.must_stop()) return;
    }
    std::uint64_t length = 0;
    const auto [end, ec] = std::from_chars(length_text.data(), length_text.data() + length_text.size(), length);
    if (ec == std::errc() && end == length_text.data() + length_text.size() &&
        exchange.received() < length) {
        exchange.fail(fmt::format("the connection closed after {} of {} bytes", exchange.received(),
                                  length_text));
    }
}

}  // namespace

bool start_system_client() { return true; }

void run_exchange(const Target& target, Exchange& exchange) {
    const HttpRequest& request = exchange.request();
    if (!request.extra_ca_file.empty()) {
        return exchange.fail_to_build("an authority of its own cannot be added to the system's client");
    }
    const std::wstring agent = request.user_agent ? to_wide(*request.user_agent) : std::wstring();
    Handle session(WinHttpOpen(request.user_agent ? agent.c_str() : nullptr, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                               WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, WINHTTP_FLAG_ASYNC));
    if (!session) return exchange.fail_to_build(failure_words(GetLastError(), 0));
    // WinHTTP's own time-outs only back up the deadlines the exchange keeps. Wine keeps a
    // connection's receive time-out from its start, so it must already allow for the body.
    const auto left = static_cast<int>(milliseconds(exchange.time_left()));
    const auto receive = static_cast<int>(milliseconds(std::max(exchange.time_left(), exchange.body_timeout())));
    if (!WinHttpSetTimeouts(session.get(), left, left, left, receive)) {
        return exchange.fail_to_build(failure_words(GetLastError(), 0));
    }
    Handle connection(WinHttpConnect(session.get(), to_wide(target.bare_host()).c_str(),
                                     static_cast<INTERNET_PORT>(target.port), 0));
    if (!connection) return report(exchange, GetLastError());
    // The path is sent as the shared side wrote it, escapes and all.
    HINTERNET handle = WinHttpOpenRequest(connection.get(), L"GET", to_wide(target.path).c_str(), nullptr,
                                          WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                          (target.https ? WINHTTP_FLAG_SECURE : 0) | WINHTTP_FLAG_ESCAPE_DISABLE |
                                              WINHTTP_FLAG_ESCAPE_DISABLE_QUERY);
    if (handle == nullptr) return exchange.fail_to_build(failure_words(GetLastError(), 0));
    // No connection is kept for a later request.
    DWORD features = WINHTTP_DISABLE_REDIRECTS | WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_AUTHENTICATION |
                     WINHTTP_DISABLE_KEEP_ALIVE;
    DWORD logon = WINHTTP_AUTOLOGON_SECURITY_LEVEL_HIGH;
    auto* shared = new Shared;
    DWORD_PTR context = reinterpret_cast<DWORD_PTR>(shared);
    const bool built =
        WinHttpSetOption(handle, WINHTTP_OPTION_DISABLE_FEATURE, &features, sizeof features) &&
        WinHttpSetOption(handle, WINHTTP_OPTION_AUTOLOGON_POLICY, &logon, sizeof logon) &&
        WinHttpSetOption(handle, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context) &&
        WinHttpSetStatusCallback(handle, on_status,
                                 WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_SECURE_FAILURE |
                                     WINHTTP_CALLBACK_FLAG_HANDLES,
                                 0) != WINHTTP_INVALID_STATUS_CALLBACK;
    if (built) shared->holders = 2;  // WinHTTP's hold ends with its news that the request is gone
    if (!built) {
        // No callback was set, so nothing else holds the shared state.
        const DWORD code = GetLastError();
        WinHttpCloseHandle(handle);
        delete shared;
        return exchange.fail_to_build(failure_words(code, 0));
    }
    Request r(handle, shared);
    drive(r, exchange);
}

}  // namespace korvane::net_system
