// The client of the network daemons, which listen on System V message queues. No command waits for an answer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

/// The daemons' queues.
enum class NetdQueue {
    DhcpProcess,
    DhcpGet,
    DhcpReturn,
    ClearTftpReturn,
    Inetd,
    Tftp,
    TftpResponse,
    HvrResponse,
    Hvr,
    DnsProcess,
    DnsQuery,
    PingResponse,
};

/// A queue's key is ftok(kNetdKeyPath, NETD_keyId(queue)).
constexpr char kNetdKeyPath[] = "/tmp";
constexpr int NETD_keyId(NetdQueue queue)
{
    return 'a' + static_cast<int>(queue);
}

/// What the internet daemon is asked to do.
enum class NetdCommandCode : std::int32_t { ClearDhcpInfo = 11, DhcpSet = 14 };

/// The message on NetdQueue::Inetd.
struct NetdCommand {
    long type;  ///< the sender's process id
    struct Body {
        NetdCommandCode command;
        std::int32_t sender;  ///< the process id again, for ClearDhcpInfo
        std::uint8_t reserved[500];
    } body;
};
static_assert(sizeof(NetdCommand::Body) == 508);

/// Finds an existing queue: 0, or the errno. `caller` is for the log.
int getIPCID(const char* caller, NetdQueue queue, int* id);

/// Finds a queue, creating it when it is missing: 0, or the errno.
int createIPCID(const char* caller, NetdQueue queue, int* id);

/// Removes a queue: 0, or the errno.
int destroyIPCID(const char* caller, NetdQueue queue);

/// Has the internet daemon forget its DHCP lease: 0, or the errno.
int cleardhcpinfo();

/// The settings screens' name for cleardhcpinfo.
void NETD_clearDhcpInfo();

/// Has the internet daemon acquire an address by DHCP: 0, or the errno.
int acquierIp();

/// The dotted form of an address in network order.
std::string NETD_ipToText(std::uint32_t address);

/// Logs an address in network order.
void NETD_logIpAddress(std::uint32_t address);

/// Writes a number in base 2 to 36, with lower-case letters; an empty text when it does not fit or for another base.
void NETD_numberToText(unsigned number, std::span<char> out, int base);

/// "name=value", cut to 255 characters.
std::string NETD_makeAssignment(std::string_view name, std::string_view value);

/// Conditions that always hold on this telephone.
int NETD_returnTrue1();
int NETD_returnTrue2();

/// Prints an address in network order on standard output. Returns 0.
int setnetwork4(std::uint32_t address);
