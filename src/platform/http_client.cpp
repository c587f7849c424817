/*
 * Runs HTTP transfers on libcurl's multi interface without blocking the caller. Start checks the
 * address, sets up an easy handle and files the request under running, or under refused when it
 * cannot be sent. Poll moves the transfers on, collects both kinds of finished request and only
 * then calls their completions; WaitAll repeats Poll until nothing is left or time runs out. The
 * easy handle keeps raw pointers to its Request, so that object must stay at one address until the
 * handle is detached.
 */
#include "platform/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <chrono>
#include <cmath>

#include "platform/curl_library.h"
#include "platform/engine.h"

namespace gyre {

namespace {

// One request and everything its transfer points into. It is held by unique_ptr, so moving it
// between lists leaves its address, and the pointers libcurl holds, unchanged.
struct Request {
  const CurlLibrary* curl = nullptr;
  HttpClient::RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string answer;
  std::size_t maxAnswer = 0;
  bool tooLarge = false;
  HttpClient::Completion done;

  ~Request() {
    // The handle goes first because it still refers to the header list, which libcurl does not
    // copy.
    if (easy) curl->easy_cleanup(easy);
    if (headers) curl->slist_free_all(headers);
  }
};

bool IsLoopbackHost(std::string host) {
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (host == "localhost" || host == "[::1]") return true;
  in_addr v4{};
  return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

std::string ErrorText(const CurlLibrary& curl, CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve destination host";
    case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
    case CURLE_WRITE_ERROR: return "Answer too large";
    default: return curl.easy_strerror(code);
  }
}

// libcurl calls this with each piece of the answer; returning less than it gave aborts the
// transfer (CURLE_WRITE_ERROR), which is how an oversized answer is cut off.
std::size_t CollectAnswer(char* data, std::size_t size, std::size_t count, void* user) {
  auto& request = *static_cast<Request*>(user);
  const std::size_t n = size * count;
  // An answer of exactly maxAnswer bytes still passes. With the default 65536, holding 65000 bytes
  // and receiving 1000 more would make 66000, so the piece is dropped and the transfer aborted.
  if (request.answer.size() + n > request.maxAnswer) {
    request.tooLarge = true;
    return 0;
  }
  request.answer.append(data, n);
  return n;
}

// Transfers waiting on a slow server need nothing from a frame: libcurl has work only when one
// of its sockets is ready or one of its timers has run out.
bool HasWork(const CurlLibrary& curl, CURLM* multi) {
  // libcurl reports -1 when no timer is set and 0 when one is already due; only the second counts
  // as work by itself.
  long timeoutMs = -1;
  curl.multi_timeout(multi, &timeoutMs);
  if (timeoutMs == 0) return true;
  int ready = 0;
  // A zero timeout makes this a check of the sockets, not a wait.
  curl.multi_wait(multi, nullptr, 0, 0, &ready);
  return ready > 0;
}

// Rounds up so that a tiny positive limit does not become 0, which libcurl takes as "use the
// default" and not as a limit: 0.0004 s is 0.4 ms and becomes 1. Negative input is raised to 0.
long Millis(double seconds) { return static_cast<long>(std::ceil(std::max(0.0, seconds) * 1000.0)); }

}  // namespace

struct HttpClient::Impl {
  Options options;
  const CurlLibrary* curl = nullptr;  // set by the first request; null when libcurl cannot be loaded
  CURLM* multi = nullptr;
  RequestId nextId = 1;
  std::vector<std::unique_ptr<Request>> running;
  /// Requests that never reached the network (a refused address), completed on the next poll.
  std::vector<std::pair<std::unique_ptr<Request>, HttpResponse>> refused;
};

HttpClient::HttpClient(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
}

HttpClient::~HttpClient() {
  // Each easy handle is detached before clear() destroys it, and the multi handle is closed last.
  // A non-empty running list implies that curl and multi were set, so only the multi cleanup needs
  // a check.
  for (auto& r : impl_->running) impl_->curl->multi_remove_handle(impl_->multi, r->easy);
  impl_->running.clear();
  if (impl_->multi) impl_->curl->multi_cleanup(impl_->multi);
}

HttpClient* HttpClient::Of(const Engine& engine) { return engine.GetSystem<HttpClient>(); }

namespace {

// The scheme is compared exactly and must arrive in lower case; IsAllowedAddress folds it
// beforehand. The host may be in any case, since IsLoopbackHost folds its own copy.
bool AllowedScheme(const std::string& scheme, const std::string& host) {
  return scheme == "https" || (scheme == "http" && IsLoopbackHost(host));
}

// libcurl's own reading of the address: a post goes out only if this agrees too, so that no
// difference between the two readings lets an address through.
bool AllowedByCurl(const CurlLibrary& curl, std::string_view url) {
  CURLU* u = curl.url();
  if (!u) return false;
  bool allowed = false;
  if (curl.url_set(u, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl.url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl.url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK)
      allowed = AllowedScheme(scheme, host);
    // Strings from url_get belong to the caller. Either may still be null when a lookup failed,
    // which curl_free accepts.
    curl.free(scheme);
    curl.free(host);
  }
  curl.url_cleanup(u);
  return allowed;
}

}  // namespace

bool HttpClient::IsAllowedAddress(std::string_view url) {
  // Read here rather than by libcurl, so that a run that never posts never loads it; strict:
  // anything unusual (spaces, control characters, backslashes, user names, a port that is not a
  // number) is refused.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f || c == '\\') return false;
  const std::size_t sep = url.find("://");
  if (sep == std::string_view::npos || sep == 0) return false;
  std::string scheme(url.substr(0, sep));
  for (char& c : scheme) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  const std::string_view rest = url.substr(sep + 3);
  // Without a path, query or fragment the search gives npos, and substr then takes the whole rest.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.empty() || authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority, port;
  if (authority.front() == '[') {
    // An IPv6 host has colons of its own, so the port is looked for only after the bracket.
    // "[::1]:8080" gives host "[::1]", brackets kept as IsLoopbackHost expects them, and port
    // "8080".
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    host = authority.substr(0, close + 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return false;
      port = after.substr(1);
    }
  } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    // Splits at the first colon, so any further colon lands in the port and fails the digit check
    // below.
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  // A missing port passes, because all_of is true for an empty range.
  if (host.empty() || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  return AllowedScheme(scheme, std::string(host));
}

HttpClient::RequestId HttpClient::Post(std::string_view url, std::string body, std::vector<std::string> headers,
                                       Completion done) {
  // A limit of 0 leaves the client's own total timeout in force.
  return Start(url, &body, std::move(headers), std::move(done), 0);
}

HttpClient::RequestId HttpClient::Get(std::string_view url, std::vector<std::string> headers, Completion done,
                                      double totalTimeout) {
  return Start(url, nullptr, std::move(headers), std::move(done), totalTimeout);
}

HttpClient::RequestId HttpClient::Start(std::string_view url, const std::string* postBody,
                                        std::vector<std::string> headers, Completion done, double totalTimeout) {
  auto request = std::make_unique<Request>();
  request->id = impl_->nextId++;
  if (postBody) request->body = *postBody;
  request->maxAnswer = impl_->options.maxAnswerBytes;
  request->done = std::move(done);
  const RequestId id = request->id;

  // libcurl is loaded with the first request: a client that never sends leaves it unloaded.
  if (!impl_->curl) {
    impl_->curl = CurlLibrary::Get();
    if (impl_->curl) impl_->multi = impl_->curl->multi_init();
  }
  const CurlLibrary* curl = impl_->curl;
  request->curl = curl;
  // When libcurl could not be loaded, only the first check applies; an allowed address then goes
  // on to fail below for want of a handle.
  if (!IsAllowedAddress(url) || (curl && !AllowedByCurl(*curl, url))) {
    // Queued and not completed here, so the caller has its id before the completion runs.
    impl_->refused.emplace_back(std::move(request), HttpResponse{.error = "Address refused: https is required"});
    return id;
  }
  CURL* easy = curl && impl_->multi ? curl->easy_init() : nullptr;
  if (!easy) {
    impl_->refused.emplace_back(std::move(request), HttpResponse{.error = "Cannot start a request"});
    return id;
  }
  request->easy = easy;
  for (const std::string& h : headers) request->headers = curl->slist_append(request->headers, h.c_str());
  // No "Expect: 100-continue" round trip before larger bodies.
  request->headers = curl->slist_append(request->headers, "Expect:");
  const std::string address(url);
  curl->easy_setopt(easy, CURLOPT_URL, address.c_str());
  if (postBody) {
    curl->easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl does not copy these bytes, so they must be the request's own body and not the
    // caller's. The explicit size lets a body contain zero bytes.
    curl->easy_setopt(easy, CURLOPT_POSTFIELDS, request->body.data());
    curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body.size()));
  } else {
    curl->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  curl->easy_setopt(easy, CURLOPT_HTTPHEADER, request->headers);
  curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CollectAnswer);
  curl->easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  // Lets Poll get from a finished easy handle back to its Request.
  curl->easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  curl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(impl_->options.connectTimeout));
  // A caller can shorten the limit but not extend it: with the default 30, asking for 5 gives 5,
  // while 60 or 0 gives 30.
  const double limit = totalTimeout > 0 ? std::min(totalTimeout, impl_->options.totalTimeout) : impl_->options.totalTimeout;
  curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(limit));
  // Keeps libcurl from using signals for its timeouts, since those would affect the whole process.
  curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect target would not have passed the address checks above. A 302 therefore comes back
  // as a finished answer, with its status and no error.
  curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 demands that the certificate names the host.
  curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // A local collector is reached directly, whatever proxy the environment names.
  curl->easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl->multi_add_handle(impl_->multi, easy);
  impl_->running.push_back(std::move(request));
  return id;
}

void HttpClient::Poll() {
  // Taken out of the client first, so a completion that starts another refused request adds to a
  // fresh list and not to the one being walked.
  std::vector<std::pair<std::unique_ptr<Request>, HttpResponse>> finished = std::move(impl_->refused);
  impl_->refused.clear();
  const CurlLibrary* curl = impl_->curl;
  if (!impl_->running.empty() && HasWork(*curl, impl_->multi)) {
    int stillRunning = 0;
    curl->multi_perform(impl_->multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl->multi_info_read(impl_->multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Request* raw = nullptr;
      curl->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
      HttpResponse response;
      curl->easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
      // Copied out now, because libcurl invalidates the message once its handle is removed below.
      const CURLcode result = msg->data.result;
      if (result == CURLE_OK) {
        response.body = std::move(raw->answer);
        // An error status still delivers its body: a 404 gives "HTTP/1.1 404" as the error next to
        // whatever the server sent.
        if (response.status >= 400) response.error = "HTTP/1.1 " + std::to_string(response.status);
      } else {
        response.error = raw->tooLarge ? "Answer too large" : ErrorText(*curl, result);
      }
      curl->multi_remove_handle(impl_->multi, msg->easy_handle);
      auto it = std::find_if(impl_->running.begin(), impl_->running.end(),
                             [raw](const std::unique_ptr<Request>& r) { return r.get() == raw; });
      if (it == impl_->running.end()) continue;
      // Ownership moves to the local list, which keeps the request alive until its completion has
      // run.
      finished.emplace_back(std::move(*it), std::move(response));
      impl_->running.erase(it);
    }
  }
  // Completions run last, so one that posts again finds the client in order.
  for (auto& [request, response] : finished)
    if (request->done) request->done(response);
}

bool HttpClient::WaitAll(double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  // One poll comes before any look at the clock, so refused requests complete even when seconds is
  // 0.
  Poll();
  while (InFlight() > 0) {
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (remaining <= 0) break;
    // Waits in slices of at most 50 ms: with 120 ms left and a silent network, about 50, 50 and
    // 20. With only refused requests there is no socket to wait for, and the next Poll completes
    // them.
    if (!impl_->running.empty())
      impl_->curl->multi_poll(impl_->multi, nullptr, 0, static_cast<int>(std::min<long long>(remaining, 50)), nullptr);
    Poll();
  }
  // Can be false although the first requests finished, when their completions started new ones
  // that are still open.
  return InFlight() == 0;
}

std::size_t HttpClient::InFlight() const { return impl_->running.size() + impl_->refused.size(); }

}  // namespace gyre
