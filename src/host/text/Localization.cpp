// The localization table: loaded from a JSON file of the assets, looked up by key.
#include "host/text/Localization.h"

#include <cstdio>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "host/Platform.h"

namespace kv {

namespace {
// Keeps one process-wide table of texts by language and key, together with the language in use.
// Parse turns a JSON file into the nested maps, LoadTable swaps them in, and Get looks up the
// current language at each call, so language and table can be set in either order. Substitute
// works on its arguments alone and never touches the table.
struct Table {
    std::map<std::string, std::map<std::string, std::string>> languages;
    std::string language = "English";
};

Table& Current() {
    static Table table;
    return table;
}

std::map<std::string, std::map<std::string, std::string>> Parse(const std::filesystem::path& path) {
    std::map<std::string, std::map<std::string, std::string>> languages;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "Localization: cannot read %s; texts show their keys\n", path.string().c_str());
        return languages;
    }
    // The false argument turns off exceptions: malformed JSON gives a discarded value, which the
    // is_object check below rejects.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        std::fprintf(stderr, "Localization: %s is not a JSON object of languages; texts show their keys\n",
                     path.string().c_str());
        return languages;
    }
    for (const auto& [language, texts] : json.items()) {
        if (!texts.is_object()) continue;
        auto& entries = languages[language];
        for (const auto& [key, text] : texts.items())
            if (text.is_string()) entries[key] = text.get<std::string>();
    }
    return languages;
}
}  // namespace

void Localization::LoadTable(const std::string& name) {
    // Replaces the languages of an earlier load instead of merging, also when Parse fails and
    // returns none.
    Current().languages = Parse(Platform::AssetsRoot() / (name + ".json"));
}

void Localization::SetLanguage(const std::string& language) { Current().language = language; }

void Localization::Clear() { Current() = Table{}; }

const std::string& Localization::Language() { return Current().language; }

std::string Localization::Get(const std::string& key) {
    const Table& table = Current();
    const auto language = table.languages.find(table.language);
    // There is no fallback to English: a language without a table shows keys.
    if (language == table.languages.end()) return key;
    const auto text = language->second.find(key);
    return text == language->second.end() ? key : text->second;
}

std::string Localization::Substitute(const std::string& pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size();) {
        // "{n}" with n a valid argument index; anything else stays as written.
        if (pattern[i] == '{') {
            size_t j = i + 1;
            size_t index = 0;
            // Reads at most three digits, so index stays below 1000 and cannot overflow. "{1000}"
            // stops at its fourth digit, finds no brace and is kept as written.
            while (j < pattern.size() && j - i <= 3 && pattern[j] >= '0' && pattern[j] <= '9')
                index = index * 10 + static_cast<size_t>(pattern[j++] - '0');
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                // Continues after the brace in the pattern, so a "{0}" inside an argument is not
                // substituted again.
                i = j + 1;
                continue;
            }
        }
        out += pattern[i++];
    }
    return out;
}

}  // namespace kv
