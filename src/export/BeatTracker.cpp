// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/BeatTracker.h"

#include "export/FFmpegSupport.h"
#include "export/MusicDecoder.h"
#include "export/MusicLength.h"
#include "export/ShowFormat.h"

#include "project/Paths.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <memory>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

namespace Export {

namespace {

// aubio's usual analysis window and step for beat tracking at 44100 Hz.
constexpr uint_t kWindow = 1024;
constexpr uint_t kHop = 512;

struct TempoDeleter {
    void operator()(aubio_tempo_t* tempo) const { del_aubio_tempo(tempo); }
};
struct VectorDeleter {
    void operator()(fvec_t* vector) const { del_fvec(vector); }
};
using TempoPtr = std::unique_ptr<aubio_tempo_t, TempoDeleter>;
using VectorPtr = std::unique_ptr<fvec_t, VectorDeleter>;

// Takes one hop of stereo samples from the fifo as mono into block, padding with silence.
void TakeMonoHop(AVAudioFifo& fifo, std::vector<float>& left, std::vector<float>& right, fvec_t& block)
{
    void* planes[] = {left.data(), right.data()};
    const int read = std::max(0, av_audio_fifo_read(&fifo, planes, static_cast<int>(kHop)));
    for (uint_t i = 0; i < kHop; ++i) {
        block.data[i] = static_cast<int>(i) < read ? 0.5F * (left[i] + right[i]) : 0.0F;
    }
}

// FNV-1a: a name for the cache file that is the same in every run and on every machine.
uint64_t StableHash(const std::string& text)
{
    uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return hash;
}

// The file's path, size and modification time; empty when the file cannot be looked at.
std::string Identity(const std::filesystem::path& file)
{
    std::error_code error;
    const auto absolute = std::filesystem::absolute(file, error);
    const auto size = std::filesystem::file_size(file, error);
    if (error) {
        return {};
    }
    const auto modified = std::filesystem::last_write_time(file, error);
    if (error) {
        return {};
    }
    return absolute.string() + '\t' + std::to_string(size) + '\t'
        + std::to_string(modified.time_since_epoch().count());
}

std::filesystem::path CacheFile(const std::filesystem::path& cacheFolder, const std::string& identity)
{
    std::ostringstream name;
    name << std::hex << std::setw(16) << std::setfill('0') << StableHash(identity) << ".beats";
    return cacheFolder / name.str();
}

// The cached beats when the file's first line is the identity; nothing otherwise.
std::optional<std::vector<double>> ReadCache(const std::filesystem::path& path, const std::string& identity)
{
    std::ifstream in(path);
    std::string firstLine;
    if (!std::getline(in, firstLine) || firstLine != identity) {
        return std::nullopt;
    }
    std::vector<double> beats;
    for (double beat = 0; in >> beat;) {
        beats.push_back(beat);
    }
    return beats;
}

// Written beside its place and renamed into it, so that a reader never sees half a file.
void WriteCache(const std::filesystem::path& path, const std::string& identity, const std::vector<double>& beats)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    auto partial = path;
    partial += ".part";
    {
        std::ofstream out(partial);
        out << identity << '\n' << std::setprecision(17);
        for (const double beat : beats) {
            out << beat << '\n';
        }
        if (!out) {
            std::filesystem::remove(partial, error);
            return;
        }
    }
    std::filesystem::rename(partial, path, error);
}

// The beat period: the smaller spacings give a first guess, which counts the periods in every
// spacing; the whole span over the number of periods in it then averages out the tracker's jitter.
std::optional<double> BeatPeriod(const std::vector<double>& beats)
{
    std::vector<double> spacings;
    for (std::size_t i = 1; i < beats.size(); ++i) {
        spacings.push_back(beats[i] - beats[i - 1]);
    }
    if (spacings.empty()) {
        return std::nullopt;
    }
    std::vector<double> sorted = spacings;
    std::sort(sorted.begin(), sorted.end());
    const double guess = sorted[(sorted.size() - 1) / 4];
    if (guess <= 0.0) {
        return std::nullopt;
    }
    double periods = 0.0;
    for (const double spacing : spacings) {
        periods += std::max(1.0, std::round(spacing / guess));
    }
    return (beats.back() - beats.front()) / periods;
}

} // namespace

std::vector<double> FillBeatGaps(std::vector<double> beats, double lengthSeconds)
{
    const auto period = BeatPeriod(beats);
    if (!period) {
        return beats;
    }
    // A hole may be off a whole number of periods by a tenth of a period, as tempos drift a little.
    constexpr double kTolerance = 0.1;
    std::vector<double> filled;
    // A beat carried back may land a hair before the start, when the tracker heard the first beats
    // late: it belongs at the start. One carried on needs a quarter period of music after it.
    for (double early = beats.front() - *period; early > -*period / 2; early -= *period) {
        filled.insert(filled.begin(), std::max(early, 0.0));
    }
    for (std::size_t i = 0; i < beats.size(); ++i) {
        if (i > 0) {
            const double hole = beats[i] - beats[i - 1];
            const double periods = std::round(hole / *period);
            if (periods >= 2.0 && std::abs(hole - periods * *period) < kTolerance * *period) {
                for (int k = 1; k < static_cast<int>(periods); ++k) {
                    filled.push_back(beats[i - 1] + hole * k / periods);
                }
            }
        }
        filled.push_back(beats[i]);
    }
    for (double late = beats.back() + *period; late <= lengthSeconds - *period / 4; late += *period) {
        filled.push_back(late);
    }
    return filled;
}

std::vector<double> TrackBeats(const std::filesystem::path& file)
{
    MusicDecoder decoder(file);
    const AudioFifoPtr fifo(av_audio_fifo_alloc(MusicDecoder::kSampleFormat, 2, static_cast<int>(kHop)));
    const TempoPtr tempo(new_aubio_tempo("default", kWindow, kHop, MusicDecoder::kSampleRate));
    const VectorPtr block(new_fvec(kHop));
    const VectorPtr found(new_fvec(1));
    if (!fifo || !tempo || !block || !found) {
        throw EncoderError("Could not set up the beat tracker: out of memory");
    }
    std::vector<float> left(kHop);
    std::vector<float> right(kHop);
    std::vector<double> beats;
    int64_t samples = 0;
    while (true) {
        decoder.Fill(*fifo, static_cast<int>(kHop));
        if (av_audio_fifo_size(fifo.get()) == 0) {
            break;
        }
        samples += std::min<int64_t>(kHop, av_audio_fifo_size(fifo.get()));
        TakeMonoHop(*fifo, left, right, *block);
        aubio_tempo_do(tempo.get(), block.get(), found.get());
        if (found->data[0] != 0.0F) {
            beats.push_back(aubio_tempo_get_last_s(tempo.get()));
        }
    }
    return FillBeatGaps(std::move(beats), static_cast<double>(samples) / MusicDecoder::kSampleRate);
}

std::vector<double> CachedBeats(const std::filesystem::path& file, const std::filesystem::path& cacheFolder)
{
    const std::string identity = Identity(file);
    if (identity.empty()) {
        return TrackBeats(file);
    }
    const auto cache = CacheFile(cacheFolder, identity);
    if (auto known = ReadCache(cache, identity)) {
        return *known;
    }
    std::vector<double> beats = TrackBeats(file);
    WriteCache(cache, identity, beats);
    return beats;
}

std::vector<double> ShowBeats(const std::vector<std::filesystem::path>& files, bool repeat, double showSeconds,
    const std::filesystem::path& cacheFolder)
{
    std::vector<std::vector<double>> trackBeats;
    std::vector<double> lengths;
    for (const auto& file : files) {
        const auto length = MusicLengthSeconds(file);
        if (!length) {
            continue;
        }
        try {
            trackBeats.push_back(CachedBeats(file, cacheFolder));
            lengths.push_back(*length);
        } catch (const EncoderError&) {
        }
    }
    const double roundLength = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    std::vector<double> beats;
    for (double start = 0.0; start < showSeconds && roundLength > 0.0; start += roundLength) {
        double trackStart = start;
        for (std::size_t i = 0; i < trackBeats.size(); ++i) {
            for (const double beat : trackBeats[i]) {
                if (beat < lengths[i] && trackStart + beat <= showSeconds) {
                    beats.push_back(trackStart + beat);
                }
            }
            trackStart += lengths[i];
        }
        if (!repeat) {
            break;
        }
    }
    return beats;
}

std::vector<double> ProjectBeats(const ProjectSettings& project, const std::filesystem::path& cacheFolder)
{
    if (project.m_MP3.empty()) {
        return {};
    }
    std::vector<std::filesystem::path> files{ToPath(project.m_MP3)};
    for (const auto& music : project.m_MoreMusic) {
        files.push_back(ToPath(music));
    }
    return ShowBeats(files, project.m_RepeatMusic, ExportDuration(project.m_Duration), cacheFolder);
}

} // namespace Export
