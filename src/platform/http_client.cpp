#include "platform/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <chrono>
#include <cmath>

#include "platform/engine.h"

namespace gyre {

namespace {

struct Request {
  HttpClient::RequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::string answer;
  std::size_t maxAnswer = 0;
  bool tooLarge = false;
  HttpClient::Completion done;

  ~Request() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

bool IsLoopbackHost(std::string host) {
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (host == "localhost" || host == "[::1]") return true;
  in_addr v4{};
  return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

std::string ErrorText(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_CONNECT: return "Cannot connect to destination host";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return "Cannot resolve destination host";
    case CURLE_OPERATION_TIMEDOUT: return "Request timeout";
    case CURLE_WRITE_ERROR: return "Answer too large";
    default: return curl_easy_strerror(code);
  }
}

// libcurl calls this with each piece of the answer; returning less than it gave aborts the
// transfer (CURLE_WRITE_ERROR), which is how an oversized answer is cut off.
std::size_t CollectAnswer(char* data, std::size_t size, std::size_t count, void* user) {
  auto& request = *static_cast<Request*>(user);
  const std::size_t n = size * count;
  if (request.answer.size() + n > request.maxAnswer) {
    request.tooLarge = true;
    return 0;
  }
  request.answer.append(data, n);
  return n;
}

// Transfers waiting on a slow server need nothing from a frame: libcurl has work only when one
// of its sockets is ready or one of its timers has run out.
bool HasWork(CURLM* multi) {
  long timeoutMs = -1;
  curl_multi_timeout(multi, &timeoutMs);
  if (timeoutMs == 0) return true;
  int ready = 0;
  curl_multi_wait(multi, nullptr, 0, 0, &ready);
  return ready > 0;
}

long Millis(double seconds) { return static_cast<long>(std::ceil(std::max(0.0, seconds) * 1000.0)); }

}  // namespace

struct HttpClient::Impl {
  Options options;
  CURLM* multi = nullptr;
  RequestId nextId = 1;
  std::vector<std::unique_ptr<Request>> running;
  /// Requests that never reached the network (a refused address), completed on the next poll.
  std::vector<std::pair<std::unique_ptr<Request>, HttpResponse>> refused;
};

HttpClient::HttpClient(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  for (auto& r : impl_->running) curl_multi_remove_handle(impl_->multi, r->easy);
  impl_->running.clear();
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpClient* HttpClient::Of(const Engine& engine) { return engine.GetSystem<HttpClient>(); }

bool HttpClient::IsAllowedAddress(std::string_view url) {
  CURLU* u = curl_url();
  if (!u) return false;
  bool allowed = false;
  if (curl_url_set(u, CURLUPART_URL, std::string(url).c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
      const std::string s = scheme;
      allowed = s == "https" || (s == "http" && IsLoopbackHost(host));
    }
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(u);
  return allowed;
}

HttpClient::RequestId HttpClient::Post(std::string_view url, std::string body, std::vector<std::string> headers,
                                       Completion done) {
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

  if (!IsAllowedAddress(url)) {
    impl_->refused.emplace_back(std::move(request), HttpResponse{.error = "Address refused: https is required"});
    return id;
  }
  CURL* easy = curl_easy_init();
  if (!easy) {
    impl_->refused.emplace_back(std::move(request), HttpResponse{.error = "Cannot start a request"});
    return id;
  }
  request->easy = easy;
  for (const std::string& h : headers) request->headers = curl_slist_append(request->headers, h.c_str());
  // No "Expect: 100-continue" round trip before larger bodies.
  request->headers = curl_slist_append(request->headers, "Expect:");
  const std::string address(url);
  curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
  if (postBody) {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request->body.size()));
  } else {
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CollectAnswer);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Millis(impl_->options.connectTimeout));
  const double limit = totalTimeout > 0 ? std::min(totalTimeout, impl_->options.totalTimeout) : impl_->options.totalTimeout;
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Millis(limit));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // A local collector is reached directly, whatever proxy the environment names.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_multi_add_handle(impl_->multi, easy);
  impl_->running.push_back(std::move(request));
  return id;
}

void HttpClient::Poll() {
  std::vector<std::pair<std::unique_ptr<Request>, HttpResponse>> finished = std::move(impl_->refused);
  impl_->refused.clear();
  if (!impl_->running.empty() && HasWork(impl_->multi)) {
    int stillRunning = 0;
    curl_multi_perform(impl_->multi, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Request* raw = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
      HttpResponse response;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
      const CURLcode result = msg->data.result;
      if (result == CURLE_OK) {
        response.body = std::move(raw->answer);
        if (response.status >= 400) response.error = "HTTP/1.1 " + std::to_string(response.status);
      } else {
        response.error = raw->tooLarge ? "Answer too large" : ErrorText(result);
      }
      curl_multi_remove_handle(impl_->multi, msg->easy_handle);
      auto it = std::find_if(impl_->running.begin(), impl_->running.end(),
                             [raw](const std::unique_ptr<Request>& r) { return r.get() == raw; });
      if (it == impl_->running.end()) continue;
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
  Poll();
  while (InFlight() > 0) {
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (remaining <= 0) break;
    curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(std::min<long long>(remaining, 50)), nullptr);
    Poll();
  }
  return InFlight() == 0;
}

std::size_t HttpClient::InFlight() const { return impl_->running.size() + impl_->refused.size(); }

}  // namespace gyre
