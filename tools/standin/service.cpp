#include "standin/service.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

namespace standin {

namespace {

using Clock = std::chrono::steady_clock;

int millisUntil(Clock::time_point t) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
    return left <= 0 ? 0 : int(std::min<long long>(left, 60000));
}

// Waits for `events` on the socket until `until`; true when they came.
bool waitFor(int sock, short events, Clock::time_point until) {
    for (;;) {
        pollfd p{sock, events, 0};
        int rc = ::poll(&p, 1, millisUntil(until));
        if (rc > 0) return true;
        if (rc == 0 || errno != EINTR) return false;
    }
}

// The accepted connection as httplib reads and writes it. Each request must arrive whole before its
// deadline; the time its handler takes and the writing of the reply are bounded only by the write
// time-out.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int sock, std::chrono::milliseconds writeTimeout) : sock_(sock), writeTimeout_(writeTimeout) {}
    void startRequest(std::chrono::milliseconds deadline) {
        deadline_ = Clock::now() + deadline;
        read_ = 0;
    }
    bool buffered() const { return at_ < filled_; }

    bool is_readable() const override { return buffered() || waitFor(sock_, POLLIN, deadline_); }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, Clock::now() + writeTimeout_); }
    ssize_t read(char* ptr, size_t size) override {
        if (!buffered()) {
            if (!waitFor(sock_, POLLIN, deadline_)) return -1;
            ssize_t n;
            do n = ::recv(sock_, buf_, sizeof buf_, 0);
            while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            at_ = 0, filled_ = size_t(n);
        }
        size_t n = std::min(size, filled_ - at_);
        // httplib bounds each header line, not their number: the whole request is bounded here.
        if (read_ + n > kMaxRequestBytes) return -1;
        std::memcpy(ptr, buf_ + at_, n);
        at_ += n;
        read_ += n;
        return ssize_t(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(::getsockname, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    template <class Get>
    void address(Get get, std::string& ip, int& port) const {
        sockaddr_in addr{};
        socklen_t len = sizeof addr;
        char text[INET_ADDRSTRLEN] = "";
        if (get(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0 && addr.sin_family == AF_INET) {
            ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
            port = ntohs(addr.sin_port);
        }
        ip = text;
    }

    int sock_;
    std::chrono::milliseconds writeTimeout_;
    Clock::time_point deadline_ = Clock::now();
    char buf_[4096];
    size_t at_ = 0, filled_ = 0;
    size_t read_ = 0;  // of the current request
};

// Workers for the accepted connections, one per connection being served: a thread is added whenever
// none is free, up to kMaxWorkers, and one idle for kIdleExit goes while more than kMinWorkers stay.
// A connection that sends its request slowly, or idles between requests, holds only its own thread,
// so hundreds of them leave the others served at once.
class GrowingPool final : public httplib::TaskQueue {
public:
    static constexpr int kMinWorkers = 8;
    static constexpr int kMaxWorkers = 2048;
    static constexpr std::chrono::seconds kIdleExit{10};

    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(fn));
        if (int(jobs_.size()) > idle_ && threads_ < kMaxWorkers) {
            ++threads_;
            std::thread([this] { work(); }).detach();
        }
        wake_.notify_one();
    }
    void shutdown() override {
        std::unique_lock lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
        gone_.wait(lock, [this] { return threads_ == 0; });
    }

private:
    void work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            bool woken = wake_.wait_for(lock, kIdleExit, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) {
                if (stopping_ || (!woken && threads_ > kMinWorkers)) break;
                continue;
            }
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
        if (--threads_ == 0) gone_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_, gone_;
    std::deque<std::function<void()>> jobs_;
    int threads_ = 0, idle_ = 0;
    bool stopping_ = false;
};

// httplib's server with connections read through DeadlineStream and served by a GrowingPool, so that
// slow or idle connections leave workers for the game.
class BoundedServer : public httplib::Server {
public:
    BoundedServer() {
        new_task_queue = [] { return new GrowingPool(); };
        set_payload_max_length(kMaxRequestBytes);
    }
    std::chrono::milliseconds deadline = kRequestDeadline;
    // httplib listens with a backlog of 5: a burst of connections (a client's requests and a few idle
    // ones) would wait for SYN retries of a second each.
    void widenBacklog() { ::listen(svr_sock_, SOMAXCONN); }

private:
    // Serves up to keep_alive_max_count_ requests of the connection, each read under the deadline,
    // waiting at most the keep-alive time-out for the next one; then closes it.
    bool process_and_close_socket(socket_t sock) override {
        auto writeTimeout = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_));
        DeadlineStream stream(sock, writeTimeout);
        bool ok = false;
        for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            // Wait for the next request in short slices, so that stop() is seen.
            auto idleUntil = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
            bool arrived = stream.buffered();
            while (!arrived && svr_sock_ != INVALID_SOCKET && Clock::now() < idleUntil)
                arrived = waitFor(sock, POLLIN, std::min(idleUntil, Clock::now() + std::chrono::milliseconds(100)));
            if (!arrived) break;
            stream.startRequest(deadline);
            bool closed = false;
            ok = process_request(stream, left == 1, closed, nullptr);
            if (!ok || closed) break;
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }
};

}  // namespace

std::optional<Endpoint> parseServiceAddress(const std::string& url, std::string& error) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) {
        error = "\"" + url + "\" is not an http address";
        return std::nullopt;
    }
    std::string rest = url.substr(scheme.size());
    std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    Endpoint e;
    auto colon = authority.rfind(':');
    e.host = authority.substr(0, colon);
    e.port = 80;
    if (colon != std::string::npos) {
        std::string port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(port) < 1 || std::stoi(port) > 65535) {
            error = "\"" + url + "\" has no port from 1 to 65535";
            return std::nullopt;
        }
        e.port = std::stoi(port);
    }
    if (e.host.empty()) {
        error = "\"" + url + "\" names no host";
        return std::nullopt;
    }
    return e;
}

std::optional<int> bindService(httplib::Server& server, int port, const std::string& service, std::string& error) {
    // httplib's default sets SO_REUSEPORT, with which a second stand-in would listen on the same port
    // and take half of the connections. SO_REUSEADDR alone still allows a restart while old
    // connections linger, but never two listeners.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (port == 0) {
        int bound = server.bind_to_any_port("127.0.0.1");
        if (bound > 0) return bound;
        error = "cannot listen for the " + service + " on any loopback port";
        return std::nullopt;
    }
    if (server.bind_to_port("127.0.0.1", port)) return port;
    // httplib does not say why; ask the system whether the port is taken.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int rc = fd >= 0 ? ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) : -1;
    int err = errno;
    if (fd >= 0) ::close(fd);
    if (rc != 0 && err == EADDRINUSE)
        error = "cannot listen for the " + service + ": port " + std::to_string(port) +
                " on 127.0.0.1 is in use (another program, or a stand-in still running?)";
    else
        error = "cannot listen for the " + service + " on port " + std::to_string(port) +
                (rc != 0 ? std::string(": ") + std::strerror(err) : "");
    return std::nullopt;
}

HttpService::HttpService(std::string name) : server_(std::make_unique<BoundedServer>()), name_(std::move(name)) {
    // Headers and body go out in separate writes; without this each reply waits on a delayed ACK.
    server_->set_tcp_nodelay(true);
}
HttpService::~HttpService() = default;
std::optional<int> HttpService::bind(int port, std::string& error) {
    auto bound = bindService(*server_, port, name_, error);
    if (bound) static_cast<BoundedServer&>(*server_).widenBacklog();
    return bound;
}
void HttpService::run() { server_->listen_after_bind(); }
void HttpService::stop() { server_->stop(); }
void HttpService::setRequestDeadline(std::chrono::milliseconds deadline) {
    static_cast<BoundedServer&>(*server_).deadline = deadline;
}

bool applyFault(FaultTable& faults, int code, httplib::Response& res,
                const std::function<void(const std::string& json)>& answer) {
    auto fault = faults.take(code);
    return fault && applyFault(*fault, res, answer);
}

bool applyFault(const Fault& fault, httplib::Response& res,
                const std::function<void(const std::string& json)>& answer) {
    if (fault.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(fault.delayMs));
    if (fault.drop) {
        res.set_content_provider(64, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
        return true;
    }
    if (fault.nonJson) {
        answer("<html>stand-in fault: not JSON</html>");
        return true;
    }
    if (fault.result) {
        answer(nlohmann::json{{"result", *fault.result}}.dump());
        return true;
    }
    return false;
}

std::int64_t unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool freshTime(const std::string& time, std::int64_t window, std::int64_t now) {
    if (time.empty() || time.size() > 12 || time.find_first_not_of("0123456789") != std::string::npos) return false;
    std::int64_t t = std::stoll(time);
    return t >= now - window && t <= now + window;
}

std::optional<nlohmann::json> readJsonFile(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) {
        error = path + " is not JSON";
        return std::nullopt;
    }
    return j;
}

}  // namespace standin
