// The note catalogue: folders per instrument, exact lookups, delivery order, reloads, random notes.
#include <gtest/gtest.h>

#include <map>

#include "CatalogueTestSupport.h"
#include "notes/NoteDatabase.h"

namespace {

using notestest::CatalogueTest;

// Checks the static note catalogue through the shared fixture, whose loader delivers scripted clip
// names and records the folders asked for. Each test that needs samples fills a folder, calls
// LoadInstrumentData and then looks notes up, since lookups see only what an earlier load brought
// in. The clips carry their folder and name as path, which shows where a found note came from. The
// last test needs no loading and checks the fixed order of the note names.
TEST_F(CatalogueTest, LoadsTheFolderNamedAfterTheInstrument) {
    NoteDatabase::LoadInstrumentData(Instrument::Bagpipes);
    EXPECT_EQ(loader.requested, std::vector<std::string>{"Audio/Notes/Bagpipes"});
}

TEST_F(CatalogueTest, GetNoteMatchesTheWholeNameExactlyAndCaseSensitively) {
    // The stored "c#5" and the missing "c#4" make the case of a letter matter in both directions.
    loader.folders["Audio/Notes/Piano"] = {"C4", "C#4", "c#5", "A#5"};
    NoteDatabase::LoadInstrumentData(Instrument::Piano);
    const struct {
        const char* asked;
        const char* found;  // null: nothing
    } cases[] = {
        {"C#4", "Audio/Notes/Piano/C#4"},
        {"C4", "Audio/Notes/Piano/C4"},
        {"A#5", "Audio/Notes/Piano/A#5"},
        {"c#4", nullptr},
        {"C#5", nullptr},
        {"C#", nullptr},
        {"C#4 ", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto clip = NoteDatabase::GetNote(Instrument::Piano, c.asked);
        if (c.found) {
            // Ends the test on a missing clip, because the next line reads through the pointer.
            ASSERT_TRUE(clip) << c.asked;
            EXPECT_EQ(clip->path, c.found);
        } else {
            EXPECT_FALSE(clip) << c.asked;
        }
    }
    EXPECT_FALSE(NoteDatabase::GetNote(Instrument::Harp, "C4")) << "another instrument's samples";
}

TEST_F(CatalogueTest, TwoSamplesOfOneNameGiveTheFirstDelivered) {
    loader.folders["Audio/Notes/Flute"] = {"D4", "E4", "D4"};
    NoteDatabase::LoadInstrumentData(Instrument::Flute);
    ASSERT_EQ(loader.delivered.size(), 3u);
    // Compares the pointers, not the paths: both D4 clips have the same path, so only identity
    // tells the first from the third.
    EXPECT_EQ(NoteDatabase::GetNote(Instrument::Flute, "D4"), loader.delivered[0]);
}

TEST_F(CatalogueTest, LoadingAgainReplacesTheEarlierSamples) {
    loader.folders["Audio/Notes/Oboe"] = {"C4", "D4"};
    NoteDatabase::LoadInstrumentData(Instrument::Oboe);
    // The second delivery shares no name with the first, so any old note still found would show
    // that samples had been merged.
    loader.folders["Audio/Notes/Oboe"] = {"E4"};
    NoteDatabase::LoadInstrumentData(Instrument::Oboe);
    EXPECT_FALSE(NoteDatabase::GetNote(Instrument::Oboe, "C4"));
    EXPECT_FALSE(NoteDatabase::GetNote(Instrument::Oboe, "D4"));
    EXPECT_TRUE(NoteDatabase::GetNote(Instrument::Oboe, "E4"));
}

TEST_F(CatalogueTest, AnEmptyOrMissingFolderFindsNothing) {
    // The folder has no entry in the script, so the loader delivers an empty list. A load without
    // clips and no load at all must both give a null note.
    NoteDatabase::LoadInstrumentData(Instrument::Sitar);
    EXPECT_FALSE(NoteDatabase::GetNote(Instrument::Sitar, "C4"));
    EXPECT_FALSE(NoteDatabase::GetRandomNote(Instrument::Sitar));
    EXPECT_FALSE(NoteDatabase::GetRandomNote(Instrument::Organ)) << "never loaded";
}

TEST_F(CatalogueTest, RandomNotesComeEquallyOften) {
    loader.folders["Audio/Notes/Cello"] = {"C4", "D4", "E4", "F4"};
    NoteDatabase::LoadInstrumentData(Instrument::Cello);
    std::map<std::string, int> counts;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) ++counts[NoteDatabase::GetRandomNote(Instrument::Cello)->Name()];
    ASSERT_EQ(counts.size(), 4u);
    // Expects 1000 each with 200 either way, about seven standard deviations for 4000 draws among
    // four notes.
    for (const auto& [name, count] : counts) EXPECT_NEAR(count, kDraws / 4, kDraws / 20) << name;
}

TEST(NoteNames, NaturalsFirstThenSharps) {
    const auto& names = NoteDatabase::noteNames;
    const std::vector<std::string> firstSeven(names.begin(), names.begin() + 7);
    EXPECT_EQ(firstSeven, (std::vector<std::string>{"C", "D", "E", "F", "G", "A", "B"}));
    ASSERT_EQ(names.size(), 12u);
    // The sharps begin at index 7, so an index below 7 stands for a natural.
    EXPECT_EQ(names[7], "C#");
    EXPECT_EQ(std::vector<std::string>(names.begin() + 8, names.end()),
              (std::vector<std::string>{"D#", "F#", "G#", "A#"}));
}

}  // namespace
