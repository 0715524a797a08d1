// The fixtures of the security client's tests. The client keeps its state in the process, so each test begins from
// what a process begins with: every log switch off, no program name, no last error and the client closed.
#pragma once

#include "secd_common/sec_err.h"
#include "secd_common/sec_log.h"
#include "secd_reqApi/sec_req_clnt.h"
#include "tests/support/root_test.h"

/// For the log, the names and the last error.
class SecLogTest : public RootTest {
protected:
    SecLogTest()
    {
        secLog_setProgName("");
        for (int (*set)(int) : {secLog_setFileLine, secLog_setDebug, secLog_setVerbose, secLog_setInfo})
            set(0);
        secLog_setSyslog(0);
        secErr_clearLast();
        unsetenv("PHONE_PATIENCE_PERCENT");
    }

    ~SecLogTest() override { unsetenv("PHONE_PATIENCE_PERCENT"); }
};

/// For the requests as well: the client's socket belongs to the root of the test that opened it.
class SecClientTest : public SecLogTest {
protected:
    SecClientTest() { secReq_closeClient(); }
    ~SecClientTest() override { secReq_closeClient(); }
};
