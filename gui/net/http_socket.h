// Making connections for the HTTP client, and the socket calls that a server needs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// Connects a non-blocking socket to an address in host order, or to `host` when the address is 0. Gives up after ten
/// seconds, when the thread must end, or soon after `wanted` turns false. Returns the socket or -1.
int HTTP_connect(
    std::uint32_t address, std::uint16_t port, const std::string& host,
    const std::function<bool()>& wanted = [] { return true; });

/// Connects to port 80 of a named host. Returns the socket or -1.
int HTTP_connectToHost(const std::string& host);

/// Closes a socket.
void HTTP_closeSocket(int socket);

/// Sets an option whose value is an int. Returns 0 or -1.
int HTTP_setSocketOption(int socket, int level, int option, int value);

/// Binds a socket to a port of every address. Returns 0 or -1.
int HTTP_bind(int socket, std::uint16_t port);

/// Lets a bound socket take connections. Returns 0 or -1.
int HTTP_listen(int socket, int backlog);

/// Waits for a connection. Returns its socket or -1.
int HTTP_accept(int socket);
