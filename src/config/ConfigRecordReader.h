#pragma once

#include "config/ConfigField.h"
#include "config/ConfigTextLines.h"
#include "platform/core/QuotedText.h"

#include <spdlog/fmt/fmt.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace VellFramework {

// Reads a whole table text into records of one record type. The text of every table file:
//  - UTF-8; lines end with LF or CRLF;
//  - the first line is a column header and is never read;
//  - for record types with a comment marker, lines whose first non-blank characters are the
//    marker ("//") are skipped; other record types have no comment lines;
//  - every other line is one record: one field per column of the record type (Column<> entries
//    of its Fields(), in order; Computed<> entries have no column), separated by single tabs,
//    not quoted; the last column takes the rest of the line, tabs included;
//  - whole numbers are plain decimal ("-12"), decimal numbers use "." ("2.5"), both converted
//    with std::from_chars over the whole field; text is taken as it stands, empty allowed;
//  - an empty line anywhere after the header (a single line break after the last record is
//    not one), a line with too few fields or a field that does not convert fails the whole
//    text: nothing is returned, and std::invalid_argument names the line and field, e.g.
//        line 7, field "speed" (column 6): "fast" is not a decimal number
//    (the field's text as QuotedText shows it: cut and escaped)
template <typename TRecord>
class ConfigRecordReader {
public:
    // Every record of the text, in text order.
    static std::vector<TRecord> ReadAll(std::string_view content) {
        const std::vector<const ConfigField<TRecord>*> columns = Columns();
        ConfigTextLines lines(content, CommentMarker());
        std::vector<TRecord> records;
        ConfigTextLine line;
        while (lines.Next(line)) records.push_back(ReadLine(line, columns));
        return records;
    }

    // The comment marker of the record type, or empty when it has none.
    static constexpr std::string_view CommentMarker() {
        if constexpr (requires { TRecord::commentMarker; }) return TRecord::commentMarker;
        else return {};
    }

private:
    static std::vector<const ConfigField<TRecord>*> Columns() {
        std::vector<const ConfigField<TRecord>*> columns;
        for (const ConfigField<TRecord>& field : TRecord::Fields()) {
            if (field.isColumn()) columns.push_back(&field);
        }
        return columns;
    }

    static TRecord ReadLine(const ConfigTextLine& line, const std::vector<const ConfigField<TRecord>*>& columns) {
        TRecord record{};
        std::size_t start = 0;
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const bool last = column + 1 == columns.size();
            const std::size_t tab = last ? std::string_view::npos : line.text.find('\t', start);
            if (!last && tab == std::string_view::npos) ThrowMissing(line, columns, column);
            const std::string_view text = line.text.substr(start, last ? std::string_view::npos : tab - start);
            if (!columns[column]->readText(record, text)) ThrowNotConverted(line, *columns[column], column, text);
            start = tab + 1;
        }
        return record;
    }

    [[noreturn]] static void ThrowMissing(const ConfigTextLine& line,
                                          const std::vector<const ConfigField<TRecord>*>& columns,
                                          std::size_t column) {
        // The line holds column + 1 fields: the one that ran out plus those before it.
        throw std::invalid_argument(fmt::format("line {} has {} of {} fields: field \"{}\" (column {}) is missing",
                                                line.number, column + 1, columns.size(),
                                                columns[column + 1]->name, column + 2));
    }

    [[noreturn]] static void ThrowNotConverted(const ConfigTextLine& line, const ConfigField<TRecord>& field,
                                               std::size_t column, std::string_view text) {
        throw std::invalid_argument(fmt::format("line {}, field \"{}\" (column {}): \"{}\" is not {}", line.number,
                                                field.name, column + 1, KorvEngine::QuotedText(text), field.kind));
    }
};

}  // namespace VellFramework
