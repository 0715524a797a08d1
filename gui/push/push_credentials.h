// Who may push to the telephone: whoever the authentication URL accepts. The last five are remembered.
#pragma once

#include <string>
#include <string_view>

struct PushCredentials {
    std::string user;
    std::string password;

    bool operator==(const PushCredentials&) const = default;
};

/// Credentials with each part cut to 31 characters.
PushCredentials GUI_makeCredentials(std::string_view user, std::string_view password);

/// Empties the cache.
void GUI_initCredentialCache();

/// Whether the cache holds the credentials; a match counts as a use.
bool GUI_checkCredentials(const PushCredentials& credentials);

/// Stores credentials in place of the least recently used.
void GUI_storeCredentials(const PushCredentials& credentials);

/// Asks the cache, then the authentication URL, for whose answer it waits up to 11 seconds.
bool GUI_authenticate(const PushCredentials& credentials);
