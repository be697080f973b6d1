// A table of checks with one row per element and moment, written as a Markdown table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class AuditTable {
public:
    explicit AuditTable(std::vector<std::string> columns) : columns_(std::move(columns)) {}

    void Add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
    bool empty() const { return rows_.empty(); }
    // Writes the title, then the table, to `file`; false when it cannot be written.
    bool Write(const std::filesystem::path& file, const std::string& title) const;

private:
    std::vector<std::string> columns_;
    std::vector<std::vector<std::string>> rows_;
};
