/*
 * Checks the socket layer's address texts, then its calls over real loopback sockets. The fixture
 * builds a connected pair and keeps the descriptor set that a wait fills, so a test waits first
 * and then asks the set which end is ready. Return codes are compared as plain numbers, and the
 * kernel's own flags and clocks confirm what the calls claim. Where the two builds differ,
 * kSecondBuild picks the expected result.
 */
#include "lib5183/sockets.h"

#include "base/build_variant.h"
#include "base/scope.h"
#include "lib5183/addresses.h"
#include "tests/support/root_test.h"

#include <arpa/inet.h>
#include <dlfcn.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(AddressesTest, DottedTextsAreParsed)
{
    // The filler 0xEE shows which bytes were written. A rejected text must leave the buffer as it
    // was, so a row that expects the filler also expects the call to report failure.
    const Bytes untouched(6, 0xEE);
    // A field has at most three digits and keeps its low byte, so 300 becomes 300 - 256 = 44 while
    // 1000 is refused. The fifth field, a port, fills two bytes: 65535 gives FF FF.
    const std::tuple<const char*, int, Bytes> cases[] = {
        {"10.1.2.3", 4, {10, 1, 2, 3, 0xEE, 0xEE}},
        {"0", 4, {0, 0, 0, 0, 0xEE, 0xEE}},
        {"0", 5, {0, 0, 0, 0, 0, 0}},
        {"300.1.2.3/rest", 4, {44, 1, 2, 3, 0xEE, 0xEE}},
        {"1*2*3*4", 4, {1, 2, 3, 4, 0xEE, 0xEE}},
        {"1.2.3.4.65535", 5, {1, 2, 3, 4, 0xFF, 0xFF}},
        {"1.2.3.4.123456", 5, untouched},
        {"1.2.3.4", 5, untouched},
        {"1.2.3", 4, untouched},
        {"1..2.3", 4, untouched},
        {"1000.1.2.3", 4, untouched},
        {"host.example", 4, untouched},
        {"", 4, untouched},
    };
    for (const auto& [text, fields, expected] : cases) {
        Bytes bytes = untouched;
        EXPECT_EQ(StringToIpAddr_(bytes.data(), text, fields), expected != untouched) << text;
        EXPECT_EQ(bytes, expected) << text;
    }
}

TEST(AddressesTest, AddressesAndNumbersBecomeTexts)
{
    char text[IP_PORT_TEXT_SIZE];
    const std::uint8_t bytes[] = {10, 0, 255, 3, 0x1F, 0x90}, none[4] = {};
    EXPECT_STREQ(IpAddrToString_(bytes, text, 5), "10.0.255.3.8080");
    EXPECT_STREQ(IpAddrToString(bytes, text), "10.0.255.3");
    // An address of zeros becomes an empty text here, whereas the host-order variant below writes
    // it out.
    EXPECT_STREQ(IpAddrToString(none, text), "");
    EXPECT_STREQ(HostIpAddrToString(0, text), "0.0.0.0");
    EXPECT_STREQ(HostIpAddrToString(0xC0A80102, text), "192.168.1.2");
    EXPECT_STREQ(itoa(-305, text, 10), "-305");
    EXPECT_STREQ(itoa(305, text, 16), "");
}

class SocketsTest : public RootTest {
protected:
    /// Binds `server` to a free loopback port and connects `client` to it.
    void connectPair(int type)
    {
        server.reset(NU_Socket(AF_INET, type, 0));
        // Port 0 lets the kernel choose. getsockname then reads the choice back, and NuAddress
        // takes it in host byte order.
        sockaddr_in address = {AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
        socklen_t size = sizeof address;
        ASSERT_EQ(bind(server.get(), reinterpret_cast<sockaddr*>(&address), size), 0);
        getsockname(server.get(), reinterpret_cast<sockaddr*>(&address), &size);
        listen(server.get(), 1);
        client.reset(NU_Socket(AF_INET, type, 0));
        const NuAddress peer = {AF_INET, ntohs(address.sin_port), 0x7F000001};
        ASSERT_EQ(NU_Connect(client.get(), &peer), 0);
    }

    int waitForServer(unsigned ticks)
    {
        NU_FD_Init(&readable);
        NU_FD_Set(server.get(), &readable);
        return NU_Select(1024, &readable, nullptr, nullptr, ticks);
    }

    UniqueFd server, client;
    NuFdSet readable = {};
};

TEST_F(SocketsTest, AStreamCarriesBytesAndItsEndIsAnError)
{
    connectPair(0);
    // accept runs before reset closes the listening socket, so the listener can be replaced by its
    // own connection.
    server.reset(accept(server.get(), nullptr, nullptr));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitForServer(5), -47);
    EXPECT_GE(std::chrono::steady_clock::now() - start, kSecondBuild ? 50us : 50ms);

    // The length counts modulo 0x10000: 0x10005 sends 5 bytes and does not read beyond the
    // literal.
    EXPECT_EQ(NU_Send(client.get(), "hello", 0x10005, 0), 5);
    EXPECT_EQ(waitForServer(2000), 0);
    EXPECT_EQ(NU_FD_Check(server.get(), &readable), 1);
    EXPECT_EQ(NU_FD_Check(client.get(), &readable), 0);
    char text[8] = {};
    EXPECT_EQ(NU_Recv(server.get(), text, sizeof text, 0), 5);
    EXPECT_STREQ(text, "hello");

    server.reset();
    shutdown(client.get(), SHUT_WR);
    EXPECT_EQ(NU_Send(client.get(), "x", 1, 0), -1);
}

TEST_F(SocketsTest, TheBlockingFlagIsSetAndCleared)
{
    connectPair(1);
    const auto blocks = [&] { return (fcntl(client.get(), F_GETFL) & O_NONBLOCK) == 0; };
    EXPECT_TRUE(NU_SetFlag_Nonblocking(client.get()) && !blocks());
    EXPECT_TRUE(NU_SetFlag_Blocking(client.get()) && blocks());
    NU_SetFlag_Nonblocking(client.get());
    // The descriptor ends up blocking although O_NONBLOCK is the value passed.
    EXPECT_TRUE(NU_Fcntl(client.get(), 1, O_NONBLOCK) == 0 && blocks());
    EXPECT_EQ(NU_SetFlag_Nonblocking(0x8000), 0);
}

TEST_F(SocketsTest, OnlyTheFirstBuildReadsATypeOfService)
{
    // Looked up at run time because a direct call would not link in a build without the function.
    // decltype needs just the declaration.
    const auto readTos = reinterpret_cast<decltype(&getDSCPValue)>(dlsym(RTLD_DEFAULT, "getDSCPValue"));
    ASSERT_EQ(readTos == nullptr, kSecondBuild);
    if (!readTos)
        return;
    connectPair(1);
    EXPECT_EQ(readTos(server.get()), -2);
    const int tos = 184;
    setsockopt(client.get(), IPPROTO_IP, IP_TOS, &tos, sizeof tos);
    NU_Send(client.get(), "x", 1, 0);
    ASSERT_EQ(waitForServer(2000), 0);
    EXPECT_EQ(readTos(server.get()), 184);
}

}  // namespace
