// The player's preferences in one JSON file, replaced atomically on every flush.
#include "host/storage/FilePreferenceStore.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>

#include <nlohmann/json.hpp>

#include "host/text/PrintableText.h"
#include "host/storage/UnreadableName.h"

namespace kv {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Loads typed preferences from a JSON file into memory at construction and writes them all back on
// a flush. A flush writes a temporary file, renames it over the real one and syncs the folder; it
// returns at the first failure, so the saved revision moves forward only after every step. A file
// that could not be read sets a pending flag, and while that is set no save replaces the file
// before it has been moved aside. Each value is stored as an object naming its type, as {"int":
// 5}, and the parser accepts no other shape.
constexpr int kVersion = 1;
constexpr const char* kTemporaryPrefix = "preferences.json.tmp";
constexpr fs::perms kFilePerms = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms kFolderPerms = fs::perms::owner_all;
// Doubles from here on round to infinity as floats.
constexpr double kFloatOverflow = 0x1.ffffffp127;

// Invalid UTF-8 is written as replacement characters; with the default handler dump would throw,
// and one bad string would stop the whole save.
std::string Quote(const std::string& text) { return json(text).dump(-1, ' ', false, json::error_handler_t::replace); }

// The shortest text that reads back as the same T: the float nearest 0.1 gives "0.1", the same
// number as a double "0.10000000149011612", and 5 gives "5.0".
template <class T>
std::string ShortestText(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating NUL, so the end pointer sets the length.
    std::string text(buffer, result.ptr);
    // Without a point or exponent the reader would take it for an integer (and lose -0).
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::string FloatText(float value) {
    // JSON has no literals for NaN and the infinities, so they are written as the strings that
    // ReadFloat recognises.
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    std::string text = ShortestText(value);
    // The reader parses a double and narrows it; where that could land on the other side of a
    // rounding boundary, the exact double form is written instead.
    const float back = static_cast<float>(std::strtod(text.c_str(), nullptr));
    // The bits are compared because == would take -0.0 and 0.0 for equal and miss a lost sign.
    if (std::bit_cast<uint32_t>(back) != std::bit_cast<uint32_t>(value))
        text = ShortestText(static_cast<double>(value));
    return text;
}

struct ValueText {
    std::string operator()(int32_t v) const { return "{\"int\": " + std::to_string(v) + "}"; }
    std::string operator()(float v) const { return "{\"float\": " + FloatText(v) + "}"; }
    std::string operator()(const std::string& v) const { return "{\"string\": " + Quote(v) + "}"; }
};

bool ReadInt(const json& j, int32_t& out) {
    // The JSON reader stores numbers without a minus sign as unsigned. They are checked as such
    // before narrowing, so 2147483648 is refused and does not wrap to a negative value.
    if (j.is_number_unsigned()) {
        const auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool ReadFloat(const json& j, float& out) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN")
            out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "Infinity")
            out = std::numeric_limits<float>::infinity();
        else if (s == "-Infinity")
            out = -std::numeric_limits<float>::infinity();
        else
            return false;
        return true;
    }
    // Integers pass as well, so {"float": 3} loads as 3.0.
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    // 1e39 is refused here; an infinity has to be spelled as the string "Infinity".
    if (!(std::abs(v) < kFloatOverflow)) return false;
    out = static_cast<float>(v);
    return true;
}

bool ReadValue(const json& entry, MemoryPreferenceStore::Value& out) {
    // With exactly one member, begin() is valid and the type is unambiguous: {} and {"int": 1,
    // "float": 2} are both refused.
    if (!entry.is_object() || entry.size() != 1) return false;
    const auto it = entry.begin();
    const std::string& type = it.key();
    const json& j = it.value();
    if (type == "int") {
        int32_t v = 0;
        if (!ReadInt(j, v)) return false;
        out = v;
    } else if (type == "float") {
        float v = 0;
        if (!ReadFloat(j, v)) return false;
        out = v;
    } else if (type == "string") {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
    } else {
        return false;
    }
    return true;
}

}  // namespace

// file_ is built from the member folder_, as the parameter has been moved from, so folder_ must be
// declared before it. If the folder cannot be made, nothing is loaded and Flush tries to create it
// again.
FilePreferenceStore::FilePreferenceStore(fs::path folder, FileSystem& fileSystem)
    : folder_(std::move(folder)), file_(folder_ / kFileName), fs_(fileSystem) {
    if (!fs_.Exists(folder_)) {
        if (auto error = fs_.CreateFolders(folder_, kFolderPerms)) {
            Fail("cannot create the folder", folder_, error);
            return;
        }
    }
    RemoveLeftTemporaries();
    LoadFile();
}

void FilePreferenceStore::RemoveLeftTemporaries() {
    std::vector<std::string> names;
    if (fs_.List(folder_, names)) return;
    // A folder of that name cannot be removed this way, and needs not be: it blocks no save.
    for (const auto& name : names)
        if (name.starts_with(kTemporaryPrefix)) fs_.Remove(folder_ / name);
}

std::error_code FilePreferenceStore::WriteTemporary(const std::string& text, fs::path& temporary) {
    return WriteUniqueFile(fs_, folder_ / kTemporaryPrefix, text, kFilePerms, temporary);
}

void FilePreferenceStore::LoadFile() {
    std::string text;
    if (auto error = fs_.ReadFile(file_, text)) {
        // A missing file is an ordinary first start and is passed over in silence.
        if (error != std::errc::no_such_file_or_directory) HandleUnreadable("cannot read it: " + error.message());
        return;
    }
    Values values;
    std::string reason;
    if (!Parse(text, values, reason)) {
        HandleUnreadable(reason);
        return;
    }
    ReplaceValues(std::move(values));
    // Taken after the replacement, so the loaded values count as saved and a flush without a later
    // change returns at once.
    savedRevision_ = revision();
}

void FilePreferenceStore::HandleUnreadable(const std::string& reason) {
    // Set before the attempt because SetAside clears it on success. If the move fails it stays
    // set, and each Flush tries the move again before writing.
    unreadablePending_ = true;
    std::cerr << "keyvora: the preferences file " << file_.string() << " could not be read (" << reason << ")";
    if (auto error = SetAside()) {
        std::cerr << " nor moved aside (" << error.message()
                  << "); it will not be overwritten. The app starts from default values.\n";
        // The player has just been told, so Fail stays quiet until a save succeeds.
        failing_ = true;
        return;
    }
    std::cerr << "; it is kept as " << setAside_.string() << " and the app starts from default values.\n";
}

std::error_code FilePreferenceStore::SetAside() {
    if (auto error = MoveAside(fs_, file_, "preferences", ".json", setAside_)) return error;
    unreadablePending_ = false;
    return {};
}

void FilePreferenceStore::Flush() {
    // A pending unreadable file gets past the revision test, so the move is tried again even when
    // no value has changed.
    if (!unreadablePending_ && revision() == savedRevision_) return;
    if (!fs_.Exists(folder_)) {
        if (auto error = fs_.CreateFolders(folder_, kFolderPerms))
            return Fail("cannot create the folder", folder_, error);
    }
    if (unreadablePending_) {
        if (auto error = SetAside()) return Fail("cannot move the unreadable file aside:", file_, error);
    }
    fs::path temporary;
    if (auto error = WriteTemporary(Serialize(values()), temporary)) return Fail("cannot write", temporary, error);
    if (auto error = fs_.Rename(temporary, file_)) {
        // The old preferences file is still in place at this point; only the new copy is dropped.
        fs_.Remove(temporary);
        return Fail("cannot rename the new file over", file_, error);
    }
    // The rename may not survive a power loss until the folder is synced. On failure the revision
    // still counts as unsaved, so the next Flush writes everything again.
    if (auto error = fs_.SyncFolder(folder_)) return Fail("cannot flush the folder", folder_, error);
    savedRevision_ = revision();
    failing_ = false;
}

void FilePreferenceStore::Fail(const std::string& what, const fs::path& where, const std::error_code& error) {
    // Only the first failure in a row is printed; a completed save resets the flag, so later
    // trouble is reported anew.
    if (failing_) return;
    failing_ = true;
    std::cerr << "keyvora: could not save the preferences: " << what << " " << where.string() << ": " << error.message()
              << ". The values stay in memory and every later save tries again.\n";
}

std::string FilePreferenceStore::Serialize(const Values& values) {
    std::string out = "{\n  \"version\": " + std::to_string(kVersion) + ",\n  \"values\": {";
    // The first entry is preceded by a bare line break and later ones by a comma too, which leaves
    // no trailing comma.
    const char* separator = "\n";
    for (const auto& [key, value] : values) {
        out += separator;
        out += "    " + Quote(key) + ": " + std::visit(ValueText{}, value);
        separator = ",\n";
    }
    out += values.empty() ? "}\n}\n" : "\n  }\n}\n";
    return out;
}

bool FilePreferenceStore::Parse(const std::string& text, Values& values, std::string& reason) {
    // The JSON reader would take a NUL byte for the end of the text and ignore what follows.
    if (const auto nul = text.find('\0'); nul != std::string::npos) {
        reason = "a NUL byte at offset " + std::to_string(nul);
        return false;
    }
    json doc;
    // parse_error derives from json::exception, so its handler has to come first. The second one
    // takes numbers such as 1e999, which are valid JSON but overflow a double.
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& error) {
        // Where the text broke, not what it holds: the reader's own message quotes the player's data.
        reason = "not valid JSON text: it breaks at byte " + std::to_string(error.byte);
        return false;
    } catch (const json::exception&) {
        reason = "not valid JSON text: a number beyond a double";
        return false;
    }
    int32_t version = 0;
    // The order matters: contains is tested before at, which throws on a missing key outside the
    // try block.
    if (!doc.is_object() || !doc.contains("version") || !ReadInt(doc.at("version"), version) || version != kVersion ||
        !doc.contains("values") || !doc.at("values").is_object()) {
        reason = "not a version 1 store of values";
        return false;
    }
    // A bad entry further on leaves the earlier ones in values, so the map may be used only when
    // the result is true; LoadFile drops its copy otherwise.
    values.clear();
    for (const auto& [key, entry] : doc.at("values").items()) {
        Value value;
        if (!ReadValue(entry, value)) {
            reason = "the value of " + PrintableText(Quote(key)) + " is not one int, float or string";
            return false;
        }
        values.emplace(key, std::move(value));
    }
    return true;
}

}  // namespace kv
