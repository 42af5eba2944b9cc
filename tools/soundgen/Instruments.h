#pragma once

#include "Synth.h"

#include <cstdint>
#include <vector>

namespace KorvSoundGen {

// The pitch of a note: MIDI numbering, 69 = A4 = 440 Hz.
float NoteHz(int midiNote);

// A bass drum hit.
Sound KickDrum();
// A snare with a clap in it.
Sound Snare(uint64_t seed);
// A hi-hat, closed (short) or open.
Sound HiHat(bool open, uint64_t seed);
// A plucked synth bass note.
Sound BassNote(int midiNote, double seconds);
// A brass section playing the notes together: detuned saws through a filter that opens as the
// players blow ("bwah"), with vibrato on long notes.
Sound Brass(const std::vector<int>& midiNotes, double seconds, uint64_t seed);
// A low drum with a pitched head, for fanfares.
Sound Timpani(int midiNote);

}  // namespace KorvSoundGen
