// The keys of a store in the preference file, one row each, read by its load, save and reset.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/OrderedMap.h"
#include "host/PreferenceStore.h"

// A row ties a key to its field, with the value a missing key loads as and the field's start
// value (its value before loading, which a fresh test world brings back). A family row ties a
// map to one key per entry of a fixed domain, "<prefix><entry name>", and can store several
// parts of each entry under their own prefixes. Load and Save walk the rows in order, and a
// family's entries in domain order; flushing is left to the caller.
//
// How a field is stored: an int as int, a float as float, a std::string as string, a bool as
// the int 1 or 0 (any non-zero int reads as true), an enumeration as its int (a stored int that
// the row does not accept reads as the load default).
class StoreTable {
public:
    struct Row {
        std::function<void(const kv::PreferenceStore&)> load;
        std::function<void(kv::PreferenceStore&)> save;
        std::function<void()> reset;
    };

    // One stored part of each entry of a family.
    template <class V>
    struct Column {
        std::string prefix;
        // Reads into an entry that holds its load default.
        std::function<void(const kv::PreferenceStore&, const std::string& key, V& entry)> read;
        std::function<void(kv::PreferenceStore&, const std::string& key, const V& entry)> write;
    };

    StoreTable(std::initializer_list<Row> rows) : rows_(rows) {}

    // Reads every row; a missing key gives its load default.
    void Load(const kv::PreferenceStore& prefs) const {
        for (const Row& row : rows_) row.load(prefs);
    }
    void Save(kv::PreferenceStore& prefs) const {
        for (const Row& row : rows_) row.save(prefs);
    }
    // Every field back to its start value; every family map emptied.
    void Reset() const {
        for (const Row& row : rows_) row.reset();
    }

    template <class T>
    static Row Value(std::string key, T& field, std::type_identity_t<T> loadDefault, std::type_identity_t<T> start) {
        return {[key, &field, loadDefault](const kv::PreferenceStore& prefs) { field = Read(prefs, key, loadDefault); },
                [key, &field](kv::PreferenceStore& prefs) { Write(prefs, key, field); },
                [&field, start] { field = start; }};
    }
    // A field that starts as it loads from a missing key.
    template <class T>
    static Row Value(std::string key, T& field, std::type_identity_t<T> loadDefault) {
        return Value(std::move(key), field, loadDefault, loadDefault);
    }

    // An enumeration; `accepts` says which stored ints are values of it.
    template <class E>
    static Row Choice(std::string key, E& field, bool (*accepts)(int), std::type_identity_t<E> loadDefault,
                      std::type_identity_t<E> start) {
        return {[key, &field, accepts, loadDefault](const kv::PreferenceStore& prefs) {
                    const int stored = prefs.GetInt(key, static_cast<int>(loadDefault));
                    field = accepts(stored) ? static_cast<E>(stored) : loadDefault;
                },
                [key, &field](kv::PreferenceStore& prefs) { prefs.SetInt(key, static_cast<int>(field)); },
                [&field, start] { field = start; }};
    }
    template <class E>
    static Row Choice(std::string key, E& field, bool (*accepts)(int), std::type_identity_t<E> loadDefault) {
        return Choice(std::move(key), field, accepts, loadDefault, loadDefault);
    }

    // A map with one entry per element of the domain, named in its keys by `name`. Loading sets
    // every element's entry, adding a missing one at the map's end; saving writes the entries of
    // the domain that the map has.
    template <class K, class V>
    static Row Family(OrderedMap<K, V>& map, std::type_identity_t<std::vector<K>> domain,
                      std::type_identity_t<std::function<std::string(const K&)>> name,
                      std::type_identity_t<std::function<V(const K&)>> loadDefault,
                      std::type_identity_t<std::vector<Column<V>>> columns) {
        return {[&map, domain, name, loadDefault, columns](const kv::PreferenceStore& prefs) {
                    for (const K& element : domain) {
                        V entry = loadDefault(element);
                        for (const auto& column : columns) column.read(prefs, column.prefix + name(element), entry);
                        map[element] = entry;
                    }
                },
                [&map, domain, name, columns](kv::PreferenceStore& prefs) {
                    for (const K& element : domain) {
                        const V* entry = map.Find(element);
                        if (!entry) continue;
                        for (const auto& column : columns) column.write(prefs, column.prefix + name(element), *entry);
                    }
                },
                [&map] { map.clear(); }};
    }

    // The name of a string entry in its keys: the string itself.
    static std::string Verbatim(const std::string& name) { return name; }

    // The whole entry, stored under the prefix.
    template <class V>
    static Column<V> Whole(std::string prefix) {
        return {
            std::move(prefix),
            [](const kv::PreferenceStore& prefs, const std::string& key, V& entry) { entry = Read(prefs, key, entry); },
            [](kv::PreferenceStore& prefs, const std::string& key, const V& entry) { Write(prefs, key, entry); }};
    }
    // One member of the entry, stored under the prefix.
    template <class V, class T>
    static Column<V> Part(std::string prefix, T V::* member) {
        return {std::move(prefix),
                [member](const kv::PreferenceStore& prefs, const std::string& key, V& entry) {
                    entry.*member = Read(prefs, key, entry.*member);
                },
                [member](kv::PreferenceStore& prefs, const std::string& key, const V& entry) {
                    Write(prefs, key, entry.*member);
                }};
    }

private:
    template <class T>
    static T Read(const kv::PreferenceStore& prefs, const std::string& key, const T& loadDefault) {
        if constexpr (std::is_same_v<T, bool>)
            return prefs.GetInt(key, loadDefault ? 1 : 0) != 0;
        else if constexpr (std::is_same_v<T, int>)
            return prefs.GetInt(key, loadDefault);
        else if constexpr (std::is_same_v<T, float>)
            return prefs.GetFloat(key, loadDefault);
        else {
            static_assert(std::is_same_v<T, std::string>, "a stored field is a bool, int, float or std::string");
            return prefs.GetString(key, loadDefault);
        }
    }
    template <class T>
    static void Write(kv::PreferenceStore& prefs, const std::string& key, const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            prefs.SetInt(key, value ? 1 : 0);
        else if constexpr (std::is_same_v<T, int>)
            prefs.SetInt(key, value);
        else if constexpr (std::is_same_v<T, float>)
            prefs.SetFloat(key, value);
        else
            prefs.SetString(key, value);
    }

    std::vector<Row> rows_;
};
