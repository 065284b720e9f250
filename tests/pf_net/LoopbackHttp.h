/*
 * Runs an httplib server with fixed routes for plain, failing, slow, truncated, cookie, redirect
 * and oversized answers. The constructor registers the routes, binds, starts the listening thread
 * and returns once the server is running, so url() can be used at once. Handlers run on the
 * server's threads and share two atomics with the test thread: stopping_, which ends long handlers
 * early, and bigSent_, which counts the bytes of large bodies. closedPort() stands apart and
 * serves tests of refused connections.
 */
#pragma once
// A real HTTP server on 127.0.0.1 (an ephemeral port) for the client tests.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace pfnet {

class LoopbackHttp {
public:
    LoopbackHttp() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", "Thu, 15 Jan 2026 03:00:00 GMT");
            res.set_content("hello body", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server_.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html>error page</html>", "text/html");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // At most 1000 waits of 10 ms, so about 10 s. Polling stopping_ spares the destructor
            // the rest of that time.
            for (int i = 0; i < 1000 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server_.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("partial", 7);
                return false;  // drop the connection before the promised length
            });
        });
        server_.Get("/set-cookie", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "session=abc123; Path=/");
            res.set_content("set", "text/plain");
        });
        server_.Get("/echo-cookie", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        // 64 MiB in 64 KiB chunks, with its length announced (/big) or not (/big-chunked);
        // bigSent() tells how much of it the server got rid of before the client hung up.
        auto bigBody = [this](httplib::DataSink& sink) {
            const std::string chunk(64 * 1024, 'x');
            for (int i = 0; i < kBigChunks && !stopping_; ++i) {
                if (!sink.write(chunk.data(), chunk.size())) return false;
                // Counted only after write() took the chunk, so bytes still in socket buffers are
                // included.
                bigSent_ += chunk.size();
            }
            return true;
        };
        server_.Get("/big", [bigBody](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kBigBytes, "text/plain",
                                     [bigBody](size_t offset, size_t, httplib::DataSink& sink) {
                                         // bigBody writes all 64 MiB within the first call. A call
                                         // at a later offset means it stopped early, and false
                                         // then ends the transfer.
                                         return offset == 0 ? bigBody(sink) : false;
                                     });
        });
        server_.Get("/big-chunked", [bigBody](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [bigBody](size_t, httplib::DataSink& sink) {
                const bool ok = bigBody(sink);
                // No length is announced here, so done() is what marks the end of the body;
                // without it httplib would ask the provider for more.
                if (ok) sink.done();
                return ok;
            });
        });
        // Binding before the thread starts means port_ is set before anything can read it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackHttp() {
        // The order matters: the flag lets running handlers finish, stop() ends the listen call,
        // and only then can join() return.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int port() const { return port_; }
    static constexpr int kBigChunks = 1024;
    // 1024 chunks of 65536 bytes make 67108864. This must agree with the chunk size in bigBody, or
    // /big would send another length than it announces.
    static constexpr size_t kBigBytes = size_t{kBigChunks} * 64 * 1024;
    size_t bigSent() const { return bigSent_; }

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    // Adds up over all requests and is not reset, so a test has to compare the values before and
    // after its own request.
    std::atomic<size_t> bigSent_{0};
    int port_ = 0;
};

// A loopback port with nothing listening on it.
inline int closedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, and getsockname() below writes the choice back
    // into addr. The socket is closed without listen(), so a connection to that port is refused.
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace pfnet
