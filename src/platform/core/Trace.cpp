/*
 * Stamps each happening with the scene's frame count and time and sends it down one path: fields
 * that reuse a line key are dropped, the record is written if a file is open, and listeners get it
 * last. The line is put together by hand, with the JSON library used only to quote text, so fields
 * keep the order the caller gave. Open and Close decide only whether the file step runs.
 */
#include "platform/core/Trace.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace KorvEngine {
namespace {

// These must match the keys FormatLine writes itself; one missing here could appear twice in a
// line.
constexpr std::array<std::string_view, 3> kLineKeys = {"frame", "time", "kind"};

// JSON text of a string: quotes, escapes, and invalid UTF-8 replaced rather than lost.
void AppendText(std::string& line, std::string_view text) {
    line += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The shortest text that reads back as exactly this number; JSON has no NaN or infinity.
template <typename Number>
void AppendNumber(std::string& line, Number number) {
    if constexpr (std::is_floating_point_v<Number>) {
        if (!std::isfinite(number)) {
            line += "null";
            return;
        }
    }
    // 32 characters are enough for every type used here: a uint64_t needs at most 20 and a double
    // at most 24, as in -2.2250738585072014e-308.
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    line.append(buffer.data(), error == std::errc() ? end : buffer.data());
}

void AppendValue(std::string& line, const TraceValue& value) {
    std::visit(
        [&line](const auto& held) {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::string>) {
                AppendText(line, held);
            } else if constexpr (std::is_same_v<Held, bool>) {
                line += held ? "true" : "false";
            } else {
                // A float is formatted as a float, so 0.1f gives 0.1; widened to double first it
                // would give 0.10000000149011612.
                AppendNumber(line, held);
            }
        },
        value.value());
}

void AppendField(std::string& line, std::string_view key) {
    line += ',';
    AppendText(line, key);
    line += ':';
}

}  // namespace

// The first field wins when a key occurs twice. The pointer leads into the record's own fields, so
// it must not outlive them or a change to the list.
const TraceValue* TraceRecord::Find(std::string_view key) const {
    for (const TraceField& field : fields) {
        if (field.key == key) return &field.value;
    }
    return nullptr;
}

bool TraceRecord::Matches(std::string_view wantedKind, std::string_view value) const {
    if (kind != wantedKind) return false;
    const TraceValue* found = Find("value");
    // Only text can match: a field holding the number 5 does not equal "5".
    return found && found->text() && *found->text() == value;
}

Trace::Trace(Scene& scene) : _scene(scene) {}

Trace::~Trace() { Close(); }

bool Trace::Open(const std::filesystem::path& file) {
    // A stream that is already open refuses another open, so the old file is closed first.
    Close();
    _file.open(file, std::ios::binary | std::ios::trunc);
    if (!_file.is_open()) {
        Log::Error("Cannot write the trace file {}: {}", file.string(), std::strerror(errno));
        return false;
    }
    _path = file;
    _writeFailed = false;
    return true;
}

void Trace::Close() {
    if (_file.is_open()) _file.close();
}

void Trace::Add(std::string_view kind, std::vector<TraceField> fields) {
    TraceRecord record{_scene.time().frameCount(), _scene.time().timeSinceLevelLoad(), std::string(kind),
                       std::move(fields)};
    // Done before both outputs, so the file and the listeners see the same fields.
    DropClashingFields(record);
    if (_file.is_open()) Write(record);
    // Raised after the write, so a record added by a listener lands on a later line than this one.
    onRecord.Raise(record);
}

std::string Trace::FormatLine(const TraceRecord& record) {
    std::string line = "{\"frame\":";
    AppendNumber(line, record.frame);
    line += ",\"time\":";
    AppendNumber(line, record.time);
    line += ",\"kind\":";
    AppendText(line, record.kind);
    for (const TraceField& field : record.fields) {
        AppendField(line, field.key);
        AppendValue(line, field.value);
    }
    line += '}';
    return line;
}

void Trace::DropClashingFields(TraceRecord& record) const {
    std::erase_if(record.fields, [&record](const TraceField& field) {
        const bool clashes = std::find(kLineKeys.begin(), kLineKeys.end(), field.key) != kLineKeys.end();
        if (clashes) {
            Log::Error("Trace field '{}' of a '{}' record clashes with the line's own; left out", field.key,
                       record.kind);
        }
        return clashes;
    });
}

void Trace::Write(const TraceRecord& record) {
    _file << FormatLine(record) << '\n';
    // Pushes the buffered text out now, so a failed write shows in the stream state tested next.
    _file.flush();
    // A failed stream stays failed, so the flag keeps this to one log entry until Open resets it.
    if (!_file && !_writeFailed) {
        _writeFailed = true;
        Log::Error("Cannot write to the trace file {}: {}", _path.string(), std::strerror(errno));
    }
}

}  // namespace KorvEngine
