// Short ways to write XML service objects in tests.
#pragma once

#include <string>

// Wraps content in an element exactly as given, without escaping. That lets the other helpers nest
// elements by passing one call's result to the next, but a caller must write an ampersand in a
// text or URL as &amp; if the object is to be well formed.
inline std::string tag(const std::string& name, const std::string& content)
{
    return "<" + name + ">" + content + "</" + name + ">";
}

inline std::string menuItem(const std::string& name, const std::string& url)
{
    return tag("MenuItem", tag("Name", name) + tag("URL", url));
}

// Further elements in `more`, such as tag("Position", "2"), go inside the item after its URL.
inline std::string softKeyItem(const std::string& name, const std::string& url, const std::string& more = "")
{
    return tag("SoftKeyItem", tag("Name", name) + tag("URL", url) + more);
}

inline std::string inputItem(const std::string& label, const std::string& name, const std::string& flags,
                             const std::string& value = "")
{
    return tag("InputItem", tag("DisplayName", label) + tag("QueryStringParam", name) + tag("InputFlags", flags) +
                                tag("DefaultValue", value));
}

// The URL becomes an attribute, so a double quote in it would end the value early.
inline std::string executeItem(const std::string& url, int priority = 0)
{
    return "<ExecuteItem Priority=\"" + std::to_string(priority) + "\" URL=\"" + url + "\"/>";
}

inline std::string menuObject(const std::string& content)
{
    return tag("NorvoIPPhoneMenu", content);
}

inline std::string textObject(const std::string& text, const std::string& more = "")
{
    return tag("NorvoIPPhoneText", tag("Text", text) + more);
}

inline std::string executeObject(const std::string& items)
{
    return tag("NorvoIPPhoneExecute", items);
}
