// soundsynth: makes every sound effect, jingle and music loop of the game from code.
//
//     soundsynth --out assets/Sounds
//
// regenerates the WAV files under assets/Sounds and their manifest.json. The output is the same, byte
// for byte, on every run (noise comes from fixed seeds), so the committed files only change when the
// definitions in SoundEffects.cpp or MusicLoops.cpp do.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "tools/soundsynth/MusicLoops.h"
#include "tools/soundsynth/SoundAsset.h"
#include "tools/soundsynth/SoundEffects.h"
#include "tools/soundsynth/WavWriter.h"

namespace {

// The `true` in each entry marks the sound as a loop, which makes main test its seam instead of
// asking for silent ends.
std::vector<SoundAsset> Music() {
    std::vector<SoundAsset> music;
    music.push_back({"musicGamePlay.wav", "SoundController.listMusicGamePlay", "music during a level", true,
                     MusicLoops::GamePlay()});
    music.push_back({"musicMainMenu.wav",
                     "SoundController.listMusicMainMenu, SoundController.listMusicSelectLevel",
                     "music of the main menu and the level select", true, MusicLoops::MainMenu()});
    music.push_back({"musicShopDecor.wav", "SoundController.listMusicShopDecor",
                     "music of the character shop and the room screen", true, MusicLoops::ShopDecor()});
    return music;
}

// A loop clicks where it restarts when the jump from its last sample to its first is much larger than the
// steps just before and after it. Returns that jump relative to the largest of those steps.
double SeamRatio(const SoundBuffer& loop) {
    const std::vector<float>& s = loop.Samples();
    const size_t near = 32;
    // Below 65 samples the two windows would overlap or run out of range. The result of 0 counts
    // as no click.
    if (s.size() < 2 * near + 1) return 0.0;
    // A small floor instead of zero keeps the division below defined when both edges are
    // completely flat.
    double local = 1e-6;
    for (size_t i = 1; i <= near; ++i) {
        // Takes the largest step between neighbours among the first 32 steps, and below among the
        // last 32. If that is 0.01 and the jump across the seam is 0.03, the ratio is 3, which is
        // above main's limit of 2.
        local = std::max(local, std::fabs(double(s[i]) - double(s[i - 1])));
        local = std::max(local, std::fabs(double(s[s.size() - i]) - double(s[s.size() - i - 1])));
    }
    return std::fabs(double(s.front()) - double(s.back())) / local;
}

double Round3(double v) {
    // Keeps the manifest readable: 1.23456 becomes 1.235.
    return std::round(v * 1000.0) / 1000.0;
}

// Exit code 2 means a wrong command line; main returns 1 when a folder or file cannot be written.
int Usage() {
    std::fprintf(stderr, "usage: soundsynth --out <folder>   (writes every WAV and manifest.json there)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An `--out` with no folder after it falls through to the usage text, as does an unknown
        // argument. If it is given twice, the last folder wins.
        if (arg == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else
            return Usage();
    }
    if (outDir.empty()) return Usage();

    // With an error code the call reports failure here instead of throwing. A folder that already
    // exists is not an error.
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        Log::Errorf("soundsynth: cannot create '{}': {}", outDir, ec.message());
        return 1;
    }

    std::vector<SoundAsset> assets = SoundEffects::All();
    // The list returned by Music lives until the loop ends, so its sounds can be moved out instead
    // of copied. Music follows the effects in the manifest.
    for (SoundAsset& music : Music()) assets.push_back(std::move(music));

    // The ordered type keeps keys in the order they are set; the plain one would sort them by
    // name.
    nlohmann::ordered_json manifest;
    manifest["generator"] = "tools/soundsynth";
    manifest["regenerate"] = "soundsynth --out assets/Sounds";
    manifest["format"] = "16-bit PCM WAV, mono";
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    size_t totalBytes = 0;
    int failures = 0;
    for (const SoundAsset& asset : assets) {
        const SoundBuffer& sound = asset.sound;
        const std::string file = (std::filesystem::path(outDir) / asset.file).string();
        if (!WavWriter::Write(file, sound.Samples(), sound.SampleRate(), 1)) {
            Log::Errorf("soundsynth: cannot write '{}'", file);
            ++failures;
            // A file that could not be written is left out of the manifest and the byte total, but
            // the remaining sounds are still made.
            continue;
        }
        // Two bytes per sample, as the files are 16-bit mono.
        const size_t bytes = WavWriter::HeaderSize + sound.Size() * 2;
        totalBytes += bytes;
        const float peak = sound.Peak();
        if (peak >= 1.0f) Log::Warningf("soundsynth: {} clips (peak {:.3f})", asset.file, peak);
        if (asset.loop) {
            // A loop may start and end at any level as long as the two ends meet, so it is judged
            // by its seam. Effects are judged by their distance from zero.
            const double seam = SeamRatio(sound);
            if (seam > 2.0)
                Log::Warningf("soundsynth: {} may click where it loops ({:.2f})", asset.file, seam);
        } else if (std::fabs(sound.Samples().front()) > 1e-3f || std::fabs(sound.Samples().back()) > 1e-3f) {
            Log::Warningf("soundsynth: {} does not start and end on silence", asset.file);
        }
        Log::Infof("soundsynth: {:<24} {:6.3f} s  {:5} Hz  peak {:.2f}  {:7} bytes", asset.file,
                   sound.Duration(), sound.SampleRate(), peak, bytes);

        nlohmann::ordered_json entry;
        entry["file"] = asset.file;
        entry["usedBy"] = asset.usedBy;
        entry["purpose"] = asset.purpose;
        entry["kind"] = asset.loop ? "music" : "effect";
        entry["loop"] = asset.loop;
        entry["seconds"] = Round3(sound.Duration());
        entry["sampleRate"] = sound.SampleRate();
        list.push_back(entry);
    }
    manifest["sounds"] = list;

    const std::string manifestFile = (std::filesystem::path(outDir) / "manifest.json").string();
    std::ofstream out(manifestFile, std::ios::trunc);
    out << manifest.dump(2) << "\n";
    if (!out) {
        Log::Errorf("soundsynth: cannot write '{}'", manifestFile);
        return 1;
    }
    Log::Infof("soundsynth: {} files, {:.2f} MB in '{}'", assets.size() - failures, totalBytes / 1048576.0,
               outDir);
    // One failed sound is enough for a non-zero exit code, even though the manifest and the other
    // files were written.
    return failures == 0 ? 0 : 1;
}
