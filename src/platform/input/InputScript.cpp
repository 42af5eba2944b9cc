/*
 * Reads the text of an input script into a list of steps, each a trigger and an action. Parse cuts
 * the text into lines and each line into words, and the Read functions consume those words from
 * left to right: first the trigger, then the verb, then its arguments. They share one Words
 * cursor, so the order of the calls is the grammar of a line. A bad line throws a LineError, which
 * Parse turns into a message with the source and line number. Trigger names are not checked while
 * reading; CheckTriggerNames does that afterwards against the names it is given.
 */
#include "platform/input/InputScript.h"

#include "platform/core/QuotedText.h"
#include "platform/device/Resources.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

namespace KorvEngine {
namespace {

// What is wrong with the line being read.
struct LineError {
    std::string what;
};

// Leaves the reading of the line from any depth. Because it does not return, callers use an
// optional right after the check that refuses an empty one.
[[noreturn]] void Refuse(std::string what) { throw LineError{std::move(what)}; }

// "Left, Right, …, F11": the key names a script may use.
std::string KeyNameList() {
    std::string names;
    for (Key key : kKeyNames.Values()) {
        if (!names.empty()) names += ", ";
        names += KeyName(key);
    }
    return names;
}

// "Menu, Run, …": the names a "when" line may wait for.
std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

// A finite number written the "." way, or nothing.
std::optional<double> ToNumber(std::string_view word) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be the number, so "12px" is refused. The finite check is needed because
    // from_chars also reads "inf" and "nan".
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Zero is allowed here, for triggers; the time of a drag must be above zero and has its own check
// in ReadDrag.
std::optional<double> ToSeconds(std::string_view word) {
    const std::optional<double> seconds = ToNumber(word);
    return seconds && *seconds >= 0.0 ? seconds : std::nullopt;
}

// ", not 'word'" when a word stood where something else was needed, else nothing.
std::string NotThis(std::optional<std::string_view> word) {
    return word ? fmt::format(", not '{}'", QuotedText(*word)) : std::string();
}

// The words of one line (comment removed), read from left to right.
class Words {
public:
    // The words are views into the line, so the script's text must outlive this object. Whatever
    // must last longer is copied into a std::string by the Read functions.
    explicit Words(std::string_view line) {
        // A '#' starts a comment even inside a word: "click Door#2" is read as "click Door".
        // Without a '#', find gives npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        size_t at = 0;
        while (at < line.size()) {
            // Counting '\r' as a space lets files with "\r\n" line ends read the same as those
            // with "\n".
            const size_t begin = line.find_first_not_of(" \t\r\v\f", at);
            if (begin == std::string_view::npos) break;
            const size_t end = std::min(line.find_first_of(" \t\r\v\f", begin), line.size());
            _words.push_back(line.substr(begin, end - begin));
            at = end;
        }
    }

    bool AtEnd() const { return _next == _words.size(); }
    // Looks without consuming, which is how optional parts such as a trigger, a drag time or "via"
    // are told apart from what follows them.
    std::optional<std::string_view> Peek() const {
        return AtEnd() ? std::nullopt : std::optional<std::string_view>(_words[_next]);
    }
    std::optional<std::string_view> Next() {
        std::optional<std::string_view> word = Peek();
        if (word) ++_next;
        return word;
    }
    size_t Position() const { return _next; }
    // The words from a position on, one space between them.
    std::string JoinFrom(size_t position) const {
        std::string joined;
        for (size_t i = position; i < _words.size(); ++i) {
            if (!joined.empty()) joined += ' ';
            joined += _words[i];
        }
        return joined;
    }

private:
    std::vector<std::string_view> _words;
    size_t _next = 0;
};

float ReadNumber(Words& words, std::string_view action, std::string_view form) {
    const std::optional<std::string_view> word = words.Next();
    const std::optional<double> number = word ? ToNumber(*word) : std::nullopt;
    // The value is stored as a float, so a number such as 1e39, which is finite as a double, is
    // refused too.
    if (!number || !std::isfinite(static_cast<float>(*number))) {
        Refuse(fmt::format("'{}' needs {} as numbers{}", action, form, NotThis(word)));
    }
    return static_cast<float>(*number);
}

// A number of an "@NAME" offset that fits a float; nothing when the text is none.
std::optional<float> ToOffset(std::string_view text) {
    const std::optional<double> number = ToNumber(text);
    if (!number || !std::isfinite(static_cast<float>(*number))) return std::nullopt;
    return static_cast<float>(*number);
}

// The pixels of an offset "DX,DY" after its sign; nothing when it is not that.
std::optional<glm::vec2> ToOffsetPixels(char sign, std::string_view offset) {
    // The split is at the first comma. In "60,20,5" the second part is "20,5", which is not a
    // number, so the offset is refused.
    const size_t comma = offset.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view dxText = offset.substr(0, comma);
    std::string_view dyText = offset.substr(comma + 1);
    // std::from_chars takes no leading '+', so the one that DY may carry is removed first; a
    // second one is refused below.
    if (dyText.starts_with('+')) dyText.remove_prefix(1);
    // The sign before DX is its only one; DY may carry one.
    if (dxText.empty() || dxText.front() == '-' || dxText.front() == '+' || dyText.empty() || dyText.front() == '+') {
        return std::nullopt;
    }
    const std::optional<float> dx = ToOffset(dxText);
    const std::optional<float> dy = ToOffset(dyText);
    if (!dx || !dy) return std::nullopt;
    // The sign applies to DX alone: "-60,20" gives (-60, 20) and "+60,-20" gives (60, -20).
    return glm::vec2(sign == '-' ? -dx.value() : dx.value(), dy.value());
}

// "@NAME", "@NAME+DX,DY" or "@NAME-DX,DY": the name up to the first sign, then the offset, whose
// sign belongs to DX.
ScriptPoint ReadNamedPoint(std::string_view word) {
    const std::string_view named = word.substr(1);
    // The first '+' or '-' ends the name, so an object with a hyphen in its name cannot be aimed
    // at: "@Big-Door" is read as "Big" with the offset "Door", which is refused for having no
    // comma.
    const size_t sign = named.find_first_of("+-");
    const std::string_view name = named.substr(0, sign);
    if (name.empty()) Refuse(fmt::format("'{}' needs an object name right after the '@'", QuotedText(word)));
    if (sign == std::string_view::npos) return ScriptPoint(std::string(name), {0.0f, 0.0f});
    const std::optional<glm::vec2> offset = ToOffsetPixels(named[sign], named.substr(sign + 1));
    if (!offset) Refuse(fmt::format("'{}' needs its offset in pixels as @NAME+DX,DY or @NAME-DX,DY", QuotedText(word)));
    return ScriptPoint(std::string(name), offset.value_or(glm::vec2(0.0f)));
}

// A point: "X Y", or one word "@NAME…".
ScriptPoint ReadPoint(Words& words, std::string_view action, std::string_view form) {
    // A named point takes one word and a fixed point two, so a line may mix them, as in "drag
    // @Goal 10 20".
    if (const std::optional<std::string_view> word = words.Peek(); word && word->starts_with('@')) {
        words.Next();
        return ReadNamedPoint(*word);
    }
    // Read in separate statements because the order in which call arguments are evaluated is not
    // fixed, and X must be consumed before Y.
    const float x = ReadNumber(words, action, form);
    const float y = ReadNumber(words, action, form);
    return glm::vec2(x, y);
}

// Expects "when" to be consumed already. The name is a single word and is taken as it stands, so a
// misspelt one gets through here and is found by CheckTriggerNames.
ScriptTrigger ReadWhen(Words& words) {
    ScriptTrigger trigger;
    const std::optional<std::string_view> what = words.Next();
    if (what == "status") {
        trigger.kind = ScriptTrigger::Kind::WhenStatus;
    } else if (what == "event") {
        trigger.kind = ScriptTrigger::Kind::WhenEvent;
    } else {
        Refuse(fmt::format("'when' needs 'status NAME' or 'event NAME'{}", NotThis(what)));
    }
    const std::optional<std::string_view> name = words.Next();
    if (!name) Refuse(fmt::format("'when {}' needs a name", *what));
    trigger.name = std::string(*name);
    return trigger;
}

// The trigger at the start of the line; a line without one runs right after the previous line.
ScriptTrigger ReadTrigger(Words& words) {
    // Only peeked at: when the word is no trigger it is the verb, and must still be there for
    // ReadAction.
    const std::string_view first = words.Peek().value_or("");
    if (first == "at") {
        words.Next();
        const std::optional<std::string_view> word = words.Next();
        const std::optional<double> seconds = word ? ToSeconds(*word) : std::nullopt;
        if (!seconds) Refuse(fmt::format("'at' needs a game time in seconds (0 or more){}", NotThis(word)));
        return {ScriptTrigger::Kind::AtTime, *seconds, {}};
    }
    if (first.starts_with('+')) {
        words.Next();
        // The number must touch the sign: "+0.5" waits half a second, while "+ 0.5" leaves an
        // empty text here and is refused, as is "+-1" for being negative.
        const std::optional<double> seconds = ToSeconds(first.substr(1));
        if (!seconds) Refuse(fmt::format("'{}' needs seconds (0 or more) right after the '+'", QuotedText(first)));
        return {ScriptTrigger::Kind::AfterPrevious, *seconds, {}};
    }
    if (first == "when") {
        words.Next();
        return ReadWhen(words);
    }
    // A default trigger is AfterPrevious with 0 seconds, the same as writing "+0".
    return {};
}

void ReadKey(Words& words, ScriptAction& action) {
    const std::optional<std::string_view> name = words.Next();
    if (!name) Refuse(fmt::format("'key' needs a key name ({})", KeyNameList()));
    // Case counts, so "left" is unknown while "Left" is a key. The back key is written "Escape".
    if (!ParseKeyName(*name, action.key)) Refuse(fmt::format("unknown key '{}' (keys: {})", QuotedText(*name), KeyNameList()));
}

// Stores a unit direction and a duration but no points, so the path of a swipe stays empty. Up is
// +y because the screen's origin is at the bottom left.
void ReadSwipe(Words& words, ScriptAction& action) {
    const std::optional<std::string_view> way = words.Next();
    if (way == "left") {
        action.direction = {-1.0f, 0.0f};
    } else if (way == "right") {
        action.direction = {1.0f, 0.0f};
    } else if (way == "up") {
        action.direction = {0.0f, 1.0f};
    } else if (way == "down") {
        action.direction = {0.0f, -1.0f};
    } else {
        Refuse(fmt::format("'swipe' needs left, right, up or down{}", NotThis(way)));
    }
    action.seconds = InputScript::kSwipeSeconds;
}

// Takes every word left on the line, so nothing can follow the via points. An unpaired number, as
// in "via 1 2 3", is refused when the missing Y is read.
std::vector<ScriptPoint> ReadViaPoints(Words& words) {
    std::vector<ScriptPoint> points;
    while (!words.AtEnd()) points.push_back(ReadPoint(words, "via", "X Y pairs"));
    if (points.empty()) Refuse("'via' needs X Y pairs");
    return points;
}

// The words come in another order than the path: the end point is written second but stored last.
// "drag 0 0 100 0 0.5 via 50 80" gives the path (0, 0), (50, 80), (100, 0) and 0.5 seconds.
void ReadDrag(Words& words, ScriptAction& action) {
    ScriptPoint start = ReadPoint(words, "drag", "X1 Y1 X2 Y2");
    ScriptPoint end = ReadPoint(words, "drag", "X1 Y1 X2 Y2");
    action.seconds = InputScript::kDefaultDragSeconds;
    // The time is optional, but any word here other than "via" must be one, so a stray word is
    // reported as a bad time.
    if (const std::optional<std::string_view> word = words.Peek(); word && word != "via") {
        words.Next();
        const std::optional<double> seconds = ToNumber(*word);
        if (!seconds || *seconds <= 0.0 || !std::isfinite(static_cast<float>(*seconds))) {
            Refuse(fmt::format("'drag' needs its time in seconds (above 0), not '{}'", QuotedText(*word)));
        }
        action.seconds = static_cast<float>(*seconds);
    }
    action.path = {std::move(start)};
    if (words.Peek() == "via") {
        words.Next();
        std::vector<ScriptPoint> via = ReadViaPoints(words);
        action.path.insert(action.path.end(), std::make_move_iterator(via.begin()), std::make_move_iterator(via.end()));
    }
    action.path.push_back(std::move(end));
}

void ReadClick(Words& words, ScriptAction& action) {
    const std::optional<std::string_view> name = words.Next();
    if (!name) Refuse("'click' needs an object name");
    action.objectName = std::string(*name);
}

// Sets the kind and the fields that this kind uses; the others keep their defaults. A new verb
// needs a branch here. Words left over are not noticed here but by ReadAction.
void ReadArguments(std::string_view verb, Words& words, ScriptAction& action) {
    using Kind = ScriptAction::Kind;
    if (verb == "key") {
        action.kind = Kind::Key;
        ReadKey(words, action);
    } else if (verb == "down" || verb == "tap") {
        action.kind = verb == "down" ? Kind::Down : Kind::Tap;
        action.path = {ReadPoint(words, verb, "X Y")};
    } else if (verb == "swipe") {
        action.kind = Kind::Swipe;
        ReadSwipe(words, action);
    } else if (verb == "drag") {
        action.kind = Kind::Drag;
        ReadDrag(words, action);
    } else if (verb == "click") {
        action.kind = Kind::Click;
        ReadClick(words, action);
    } else if (verb == "quit") {
        action.kind = Kind::Quit;
    } else {
        Refuse(fmt::format("unknown action '{}'", QuotedText(verb)));
    }
}

ScriptAction ReadAction(Words& words) {
    // Remembered so that the text kept for the trace starts at the verb, without the trigger.
    const size_t start = words.Position();
    const std::optional<std::string_view> verb = words.Next();
    if (!verb) Refuse("missing an action after the trigger");
    ScriptAction action;
    ReadArguments(*verb, words, action);
    // Each verb has consumed its own arguments by now, so whatever remains is a mistake: "key Left
    // Right" is refused rather than half run.
    if (const std::optional<std::string_view> extra = words.Peek()) {
        Refuse(fmt::format("unexpected '{}' after the '{}' action", QuotedText(*extra), *verb));
    }
    // For "at 2  tap  10 20" this gives "tap 10 20".
    action.text = words.JoinFrom(start);
    return action;
}

}  // namespace

bool ScriptAction::HasNamedPoints() const {
    // Looks at the path alone, so it is false for a click although that also names an object, and
    // for kinds that have no path.
    return std::any_of(path.begin(), path.end(), [](const ScriptPoint& point) { return point.IsNamed(); });
}

bool InputScript::Parse(std::string_view text, std::string_view sourceName, InputScript& out, std::string& error) {
    // Filled apart from `out` and moved there only once the last line has been read, which is what
    // leaves `out` untouched on an error.
    InputScript script;
    int lineNumber = 0;
    size_t at = 0;
    // The last line needs no '\n': its end is then text.size(), and `at` becomes one more than
    // that, which stops the loop. With "a\nb" (size 3), `at` goes 0, 2, 4.
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before empty and comment lines are skipped, so the number matches the line in
        // the file.
        ++lineNumber;
        Words words(line);
        if (words.AtEnd()) continue;
        try {
            // The trigger has to be read before the action, since both take their words from the
            // same cursor.
            ScriptStep step{lineNumber, ReadTrigger(words), {}};
            step.action = ReadAction(words);
            script._steps.push_back(std::move(step));
        } catch (const LineError& bad) {
            error = fmt::format("{}:{}: {}", QuotedText(sourceName, kQuotedPathLength), lineNumber, bad.what);
            return false;
        }
    }
    out = std::move(script);
    return true;
}

bool InputScript::Load(const std::filesystem::path& file, InputScript& out, std::string& error) {
    std::string problem;
    const std::optional<std::string> text = Resources::ReadFile(file, problem);
    if (!text) {
        error = fmt::format("cannot read the script {}: {}", QuotedText(file.string(), kQuotedPathLength), problem);
        return false;
    }
    // The path serves as the source name, so errors in a line point into the file.
    return Parse(*text, file.string(), out, error);
}

bool InputScript::CheckTriggerNames(const ScriptTriggerNames& known, std::string_view sourceName,
                                    std::string& error) const {
    for (const ScriptStep& step : _steps) {
        const bool status = step.trigger.kind == ScriptTrigger::Kind::WhenStatus;
        // Time triggers carry no name and have nothing to check.
        if (!status && step.trigger.kind != ScriptTrigger::Kind::WhenEvent) continue;
        const std::vector<std::string>& names = status ? known.statuses : known.events;
        // An exact comparison, so case counts. With an empty list of known names, any line waiting
        // for that kind is refused.
        if (std::find(names.begin(), names.end(), step.trigger.name) != names.end()) continue;
        error = fmt::format("{}:{}: unknown {} '{}' ({}: {})", QuotedText(sourceName, kQuotedPathLength), step.line,
                            status ? "status" : "event", QuotedText(step.trigger.name),
                            status ? "statuses" : "events", NameList(names));
        return false;
    }
    return true;
}

bool InputScript::EndsWithQuit() const {
    // The empty check comes first because back() must not be called on an empty vector; a script
    // without steps does not end with quit.
    return !_steps.empty() && _steps.back().action.kind == ScriptAction::Kind::Quit;
}

}  // namespace KorvEngine
