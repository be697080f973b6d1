// The table of display texts, looked up by key in the current language.
#pragma once

#include <string>
#include <vector>

#include "host/text/NumberFormat.h"

namespace kv {

class Localization {
public:
    // Loads the table "<name>.json" from the assets root: {"English": {"KEY": "text", ...}, ...}.
    // A missing or unreadable table leaves an empty one (every key then shows as itself) and says
    // so on stderr. The language stays as set (English at start).
    static void LoadTable(const std::string& name);
    static void SetLanguage(const std::string& language);
    static const std::string& Language();
    // Forgets the table and goes back to English, as before the first load.
    static void Clear();

    // The text of the key; a key missing from the table gives the key itself.
    static std::string Get(const std::string& key);
    // The text with each argument, converted to text, put in place of "{0}", "{1}", "{2}", ...
    template <class... Args>
    static std::string Get(const std::string& key, const Args&... args) {
        return Substitute(Get(key), {ToText(args)...});
    }

    static std::string Substitute(const std::string& pattern, const std::vector<std::string>& args);
    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(const char* s) { return s; }
    static std::string ToText(int v) { return std::to_string(v); }
    static std::string ToText(long v) { return std::to_string(v); }
    static std::string ToText(long long v) { return std::to_string(v); }
    static std::string ToText(unsigned v) { return std::to_string(v); }
    static std::string ToText(unsigned long v) { return std::to_string(v); }
    static std::string ToText(unsigned long long v) { return std::to_string(v); }
    static std::string ToText(float v) { return NumberFormat::Shortest(v); }
    static std::string ToText(double v) { return NumberFormat::Shortest(v); }
};

}  // namespace kv
