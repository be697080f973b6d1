// A table of checks with one row per element and moment, written as a Markdown table.
#include "AuditTable.h"

#include <fstream>

namespace {
// A cell of the table: its pipes escaped, its line breaks shown as "\n".
std::string Cell(const std::string& text) {
    std::string cell;
    for (char c : text) {
        if (c == '|')
            cell += "\\|";
        else if (c == '\n')
            cell += "\\n";
        else
            cell += c;
    }
    return cell;
}

std::string Line(const std::vector<std::string>& cells) {
    std::string line = "|";
    for (const auto& cell : cells) line += " " + Cell(cell) + " |";
    return line + "\n";
}
}  // namespace

bool AuditTable::Write(const std::filesystem::path& file, const std::string& title) const {
    std::ofstream out(file);
    out << title << "\n\n" << Line(columns_);
    out << Line(std::vector<std::string>(columns_.size(), "---"));
    for (const auto& row : rows_) out << Line(row);
    return static_cast<bool>(out.flush());
}
