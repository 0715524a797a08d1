// The random choices of the abuse run: numbers, awkward texts, XML objects and HTTP replies, all from one seed.
//
// Objects and replies are damaged only between tags and lines, never inside a URL, so whatever they lead gui to fetch
// is on loopback.
#pragma once

#include <iterator>
#include <random>
#include <string>
#include <vector>

class AbuseDice {
public:
    /// `serverUrl` is the server that will hold the pages; `deadUrl` is one that refuses connections.
    AbuseDice(unsigned seed, std::string serverUrl, std::string deadUrl);

    /// A number from 0 to `limit` - 1.
    int below(std::size_t limit) { return static_cast<int>(random_() % limit); }

    bool chance(int percent) { return below(100) < percent; }

    template <typename Choices>
    const auto& among(const Choices& choices)
    {
        return choices[below(std::size(choices))];
    }

    /// A name or a message: empty, endless, or full of what means something to a parser.
    std::string text();

    /// An object to push: a sample page or a list of URIs to execute, often damaged.
    std::string object();

    /// The paths that the objects refer to.
    std::vector<std::string> paths() const;

    /// What a server that cannot be trusted answers for one of them.
    std::string reply(const std::string& path);

private:
    struct Page {
        std::string path, contents;
    };

    std::string uri();
    std::string extraSoftKey();
    std::string damagedObject(const std::string& object);
    std::string damagedPicture(std::string picture);
    std::string header();
    std::string body(const std::string& path);

    std::mt19937 random_;
    std::string serverUrl_, deadUrl_;
    std::vector<Page> pages_;
};
