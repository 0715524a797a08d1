// Stands in for the security daemon, with a small trust list, and for its helpers /sbin/getcert and /sbin/drqsclnt.
//
// The helpers only hand their job to the daemon, which does it and reports to gui in their name.
#pragma once

#include "secd_reqApi/sec_req_clnt.h"
#include "sim/worker.h"

#include <optional>
#include <string>

class SecurityDaemon {
public:
    /// The one authentication string with which an enrolment succeeds.
    static constexpr const char* kAuthString = "1234";

    /// A TFTP server of the trust list. Once that list is erased, any server will do.
    static constexpr const char* kTrustedTftpServer = "192.0.2.20";

    SecurityDaemon() { start(); }
    ~SecurityDaemon() { stop(); }

    /// Open and close the socket; the trust list stays.
    void start();
    void stop();

    /// Whether a request has come that is not answered yet: the caller waits for the answer, and is not done.
    bool isServing() const;

    std::atomic<bool> hasTrustList = true;

    /// While set, every request is answered as failed.
    std::atomic<bool> refusing = false;

    /// How long the daemon takes over each answer.
    std::atomic<int> answerMs = 0;

    /// How long an enrolment takes; a change also affects the one that is running.
    std::atomic<int> enrolmentMs = 3000;

    /// The requests received, and the strings that enrolments were started with.
    Journal<SecurityRequestType> requests;
    Journal<std::string> authStrings;

private:
    struct Enrolment {
        std::string authString;
        std::int64_t startedMs;
    };

    void step();
    void serve();
    std::optional<std::string> answer(const SecRequestDatagram& request);
    void runHelperJobs();
    void endEnrolment();

    UniqueFd socket_;
    std::optional<Enrolment> enrolment_;
    Worker worker_;
};
