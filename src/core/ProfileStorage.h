#pragma once

#include "core/KorvEnums.h"
#include "core/UserData.h"
#include "platform/core/InsertionOrderedMap.h"

#include <string>
#include <string_view>

namespace KorvEngine {
class Random;
class SettingsStore;
}  // namespace KorvEngine

namespace KorvProject {

// Reads and writes the player's profile and boost inventory in the settings store, under the
// keys "countryCode", "countryState", "isEnableMusic", "isEnableSound", "isTutorialDone",
// "bestScore", "indexNotEnough" and "dicBoots". The inventory is kept as text: for each entry in
// insertion order the kind's number, "|", the count, "|" (the starting inventory is
// 1|3|2|3|0|0|3|3|). Every write ends with one store Save, so its keys land together.
class ProfileStorage {
public:
    using Inventory = KorvEngine::InsertionOrderedMap<ItemType, int>;

    // What a load hands back to GameManager.
    struct LoadResult {
        // False when loading was switched off and the store was wiped instead: the profile and
        // inventory were left as created, and the values below are the profile's creation values.
        bool loaded = false;
        // The best score read: the result screen's previous best (bestScoreOld).
        int bestScore = 0;
        // The scarce collectable kind (0…2 after a load): GameManager's indexItemNotEnough;
        // GameManager then asks ItemController.ApplyNewPercents().
        int indexNotEnough = -1;
    };

    // Works on the given store, which must outlive this object.
    explicit ProfileStorage(KorvEngine::SettingsStore& store);

    // Fills the profile and the inventory from the store when the game starts; with isLoadData
    // false it wipes the store instead and leaves both as they are. A first launch gets
    // defaultItemCount extra-score, fire-ball and shield boosts; the scarce kind is drawn from
    // random when none is stored.
    LoadResult Load(UserData& userData, Inventory& inventory, bool isLoadData, int defaultItemCount,
                    KorvEngine::Random& random);
    // Writes the profile and the inventory to the store (at a result, on quit, on losing focus).
    void Save(const UserData& userData, const Inventory& inventory);
    // Deletes the saved profile and inventory, keeping the scarce-kind choice.
    void ClearData();

    // Writes a kind → count map under the key in the inventory encoding; a null map writes nothing.
    void SaveDictionaryItemTypeInt(std::string_view name, const Inventory* inData);
    // Reads a kind → count map saved under the key; empty when the key is missing or its text
    // is empty or too short. A piece that is not a whole number, or a number that is no boost
    // kind, drops that pair with one error line naming the key and the text; the rest is kept.
    // A kind that appears twice keeps its place from the first time and the count of the last.
    Inventory LoadDictionaryItemTypeInt(std::string_view name);

    // The inventory encoding of a map ("" for an empty one).
    static std::string EncodeInventory(const Inventory& inventory);
    // Reads an inventory encoding; bad pairs are dropped and listed in badPieces (if given).
    static Inventory DecodeInventory(std::string_view text, std::string* badPieces = nullptr);

private:
    void ReadProfile(UserData& userData);
    void ReadOrDrawIndexNotEnough(UserData& userData, KorvEngine::Random& random);
    void ReadInventory(Inventory& inventory, int defaultItemCount);
    void WipeStore();
    void WriteProfile(const UserData& userData);
    void StageDictionary(std::string_view name, const Inventory& inData);
    void ReadBoolKey(std::string_view key, bool& field) const;
    void ReadIntKey(std::string_view key, int& field) const;
    void ReadTextKey(std::string_view key, std::string& field) const;
    void DeleteIfPresent(std::string_view key);

    KorvEngine::SettingsStore& _store;
};

}  // namespace KorvProject
