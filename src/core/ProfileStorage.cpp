/*
 * Carries the player's profile and boost inventory between memory and a key-value settings store.
 * Loading reads the plain profile fields key by key, each keeping its value when its key is
 * missing, draws the scarce kind when no usable one is stored, and decodes the inventory from text
 * pair by pair. WriteProfile and StageDictionary only set values, so their callers must finish
 * with the store's own Save. Both directions share the key names below; renaming one cuts off the
 * data already saved under it.
 */
#include "core/ProfileStorage.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/SettingsStore.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

namespace KorvProject {

namespace {

constexpr const char* kCountryCode = "countryCode";
constexpr const char* kCountryState = "countryState";
constexpr const char* kIsEnableMusic = "isEnableMusic";
constexpr const char* kIsEnableSound = "isEnableSound";
constexpr const char* kIsTutorialDone = "isTutorialDone";
constexpr const char* kBestScore = "bestScore";
constexpr const char* kIndexNotEnough = "indexNotEnough";
constexpr const char* kDicBoots = "dicBoots";
constexpr char kSeparator = '|';

// The whole piece as a 32-bit decimal number, or nothing.
bool ParseWhole(std::string_view piece, int32_t& value) {
    // The number must fill the whole piece: from_chars stops at the first character it cannot use,
    // so "3x" leaves end short of last, while " 3" or a number beyond 32 bits gives an error. A
    // minus sign is accepted.
    if (piece.empty()) return false;
    const char* first = piece.data();
    const char* last = first + piece.size();
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc{} && end == last;
}

void AppendNumber(std::string& text, int32_t value) {
    std::array<char, 16> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    (void)error;  // 16 characters always hold a 32-bit number
    text.append(digits.data(), end);
}

// Cuts at each separator and keeps empty pieces, so "1|3|" becomes "1", "3" and "", and even empty
// text gives one piece. The pieces are views and last only as long as the text they point into.
std::vector<std::string_view> SplitPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t separator = text.find(kSeparator, start);
        if (separator == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, separator - start));
        start = separator + 1;
    }
}

// Tells kinds by ToString: a number whose cast value yields empty text is no item kind. A new kind
// needs its text there before its saved pairs are accepted.
bool IsItemType(int32_t value) { return !ToString(static_cast<ItemType>(value)).empty(); }

bool IsScarceKind(int value) {
    return value == static_cast<int>(IndexItemNotEnough::ExtraScore) ||
           value == static_cast<int>(IndexItemNotEnough::FireBall) ||
           value == static_cast<int>(IndexItemNotEnough::Shield);
}

}  // namespace

ProfileStorage::ProfileStorage(KorvEngine::SettingsStore& store) : _store(store) {}

ProfileStorage::LoadResult ProfileStorage::Load(UserData& userData, Inventory& inventory, bool isLoadData,
                                                int defaultItemCount, KorvEngine::Random& random) {
    if (!isLoadData) {
        WipeStore();
        return LoadResult{false, userData.bestScore, userData.indexNotEnough};
    }
    ReadProfile(userData);
    ReadOrDrawIndexNotEnough(userData, random);
    ReadInventory(inventory, defaultItemCount);
    return LoadResult{true, userData.bestScore, userData.indexNotEnough};
}

void ProfileStorage::Save(const UserData& userData, const Inventory& inventory) {
    WriteProfile(userData);
    StageDictionary(kDicBoots, inventory);
    _store.Save();
}

void ProfileStorage::ClearData() {
    for (const char* key : {kCountryCode, kCountryState, kIsEnableMusic, kIsEnableSound, kIsTutorialDone, kBestScore}) {
        DeleteIfPresent(key);
    }
    DeleteIfPresent(kDicBoots);
    _store.Save();
}

void ProfileStorage::SaveDictionaryItemTypeInt(std::string_view name, const Inventory* inData) {
    if (inData == nullptr) return;
    StageDictionary(name, *inData);
    _store.Save();
}

ProfileStorage::Inventory ProfileStorage::LoadDictionaryItemTypeInt(std::string_view name) {
    if (!_store.HasKey(name)) return Inventory{};
    // This string must outlive the decoding, since the pieces DecodeInventory works on are views
    // into it; the returned map holds numbers only.
    const std::string text = _store.GetString(name);
    std::string badPieces;
    Inventory result = DecodeInventory(text, &badPieces);
    if (!badPieces.empty()) {
        KorvEngine::Log::Error("The saved \"{}\" text \"{}\" has pairs that are not a boost kind and a count ({}); "
                               "they are left out and the rest is kept",
                               name, text, badPieces);
    }
    return result;
}

std::string ProfileStorage::EncodeInventory(const Inventory& inventory) {
    std::string text;
    for (const auto& [itemType, count] : inventory) {
        AppendNumber(text, static_cast<int32_t>(itemType));
        text += kSeparator;
        AppendNumber(text, count);
        text += kSeparator;
    }
    return text;
}

ProfileStorage::Inventory ProfileStorage::DecodeInventory(std::string_view text, std::string* badPieces) {
    Inventory result;
    if (text.empty()) return result;
    const std::vector<std::string_view> pieces = SplitPieces(text);
    const size_t n = pieces.size();
    // SplitPieces gives at least one piece, so n - 1 cannot wrap below zero. The piece after the
    // last separator belongs to no pair: "1|3|2|3|" gives n = 5 and (5 - 1) / 2 = 2 pairs, while
    // "1|3" without the closing separator gives n = 2 and no pair.
    if (n - 1 < 2) return result;
    for (size_t i = 0; i < (n - 1) / 2; ++i) {
        const std::string_view keyPiece = pieces[2 * i];
        const std::string_view countPiece = pieces[2 * i + 1];
        int32_t key = 0;
        int32_t count = 0;
        if (ParseWhole(keyPiece, key) && IsItemType(key) && ParseWhole(countPiece, count)) {
            result.insert_or_assign(static_cast<ItemType>(key), count);
        } else if (badPieces != nullptr) {
            // Bad pairs are listed in quotes with commas between them: the text 9x|3|1|y| makes
            // the list "9x|3", "1|y".
            if (!badPieces->empty()) *badPieces += ", ";
            *badPieces += '"';
            badPieces->append(keyPiece);
            *badPieces += kSeparator;
            badPieces->append(countPiece);
            *badPieces += '"';
        }
    }
    return result;
}

void ProfileStorage::ReadProfile(UserData& userData) {
    ReadTextKey(kCountryCode, userData.countryCode);
    ReadTextKey(kCountryState, userData.countryState);
    ReadBoolKey(kIsEnableMusic, userData.isEnableMusic);
    ReadBoolKey(kIsEnableSound, userData.isEnableSound);
    ReadBoolKey(kIsTutorialDone, userData.isTutorialDone);
    ReadIntKey(kBestScore, userData.bestScore);
}

void ProfileStorage::ReadOrDrawIndexNotEnough(UserData& userData, KorvEngine::Random& random) {
    const bool isStored = _store.HasKey(kIndexNotEnough);
    if (isStored) {
        const int stored = _store.GetInt(kIndexNotEnough, -1);
        // A stored -1 means no choice yet and is redrawn without a log line; another value outside
        // the three kinds, such as 7, is logged first. Both leave -1 in the field, which leads to
        // the draw below.
        if (stored != -1 && !IsScarceKind(stored)) {
            KorvEngine::Log::Error("The saved \"{}\" {} is no collectable kind; a new one is drawn", kIndexNotEnough,
                                   stored);
        }
        userData.indexNotEnough = IsScarceKind(stored) ? stored : -1;
    }
    // The drawn kind stays in memory until the next Save, which stores it through WriteProfile.
    if (!isStored || userData.indexNotEnough == -1) userData.indexNotEnough = random.RangeInclusive(0, 2);
}

void ProfileStorage::ReadInventory(Inventory& inventory, int defaultItemCount) {
    // Only a missing key gives the starting inventory; a key with empty text goes to the decoder
    // and gives an empty map. The order of this list is the order in which Save later writes the
    // pairs.
    if (!_store.HasKey(kDicBoots)) {
        inventory = Inventory{{ItemType::ExtraScore, defaultItemCount},
                              {ItemType::FireBall, defaultItemCount},
                              {ItemType::HardMode, 0},
                              {ItemType::Shield, defaultItemCount}};
        return;
    }
    inventory = LoadDictionaryItemTypeInt(kDicBoots);
}

void ProfileStorage::WipeStore() {
    _store.DeleteAll();
    _store.Save();
}

void ProfileStorage::WriteProfile(const UserData& userData) {
    _store.SetString(kCountryCode, userData.countryCode);
    _store.SetString(kCountryState, userData.countryState);
    _store.SetInt(kIsEnableMusic, userData.isEnableMusic ? 1 : 0);
    _store.SetInt(kIsEnableSound, userData.isEnableSound ? 1 : 0);
    _store.SetInt(kIsTutorialDone, userData.isTutorialDone ? 1 : 0);
    _store.SetInt(kBestScore, userData.bestScore);
    _store.SetInt(kIndexNotEnough, userData.indexNotEnough);
}

void ProfileStorage::StageDictionary(std::string_view name, const Inventory& inData) {
    _store.SetString(name, EncodeInventory(inData));
}

void ProfileStorage::ReadBoolKey(std::string_view key, bool& field) const {
    // Only a stored 1 reads as true, matching the 1 and 0 that WriteProfile stores; a 2 would read
    // as false.
    if (_store.HasKey(key)) field = _store.GetInt(key, field ? 1 : 0) == 1;
}

void ProfileStorage::ReadIntKey(std::string_view key, int& field) const {
    if (_store.HasKey(key)) field = _store.GetInt(key, field);
}

void ProfileStorage::ReadTextKey(std::string_view key, std::string& field) const {
    if (_store.HasKey(key)) field = _store.GetString(key, field);
}

void ProfileStorage::DeleteIfPresent(std::string_view key) {
    if (_store.HasKey(key)) _store.DeleteKey(key);
}

}  // namespace KorvProject
