// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/render/RenderOptions.h"

#include "export/ExportJob.h"
#include "export/OutputTarget.h"

#include "show/Timeline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace Pellora::Render {

namespace {

// Compilation fails if the export default quality changes, so the "(default 90)" in the --quality
// help text below has to be updated with it.
static_assert(Export::ExportJob::kDefaultQuality == 90, "the --quality help text names the default quality");

// The rate-mode value that "quality" stores; CheckEncoderChoices also takes it as the mode when
// --rate-mode is not given.
constexpr int kQualityMode = 2;

// One command-line option: the names QCommandLineParser is given, and a function that checks the
// option's value and stores it in RenderOptions.
struct OptionSpec {
    QStringList names; // the long name last
    QString valueName; // empty: a flag without value
    const char* help; // marked for translation; shown translated
    // Stores the value; returns an error line, empty on success.
    std::function<std::string(RenderOptions&, const std::string&)> apply;

    // The long name, e.g. "overwrite" for {"y", "overwrite"}; it is the key used by GivenOptions,
    // by the commands' reads lists and in messages.
    std::string Name() const { return names.back().toStdString(); }
};

// Succeeds only if the whole text is one number of type T: "12abc" stops at 'a' and is refused, an
// empty text is refused, and a value out of T's range makes from_chars report an error, so it is
// refused too.
template <typename T>
std::optional<T> ParseNumber(std::string_view text)
{
    // Value-initialised so nothing is read uninitialised when from_chars writes nothing.
    T value{};
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Splits at the first lowercase 'x': "1920x1080" gives (1920, 1080); "1920X1080" has no 'x' and
// "1920x1080x2" leaves "1080x2" as the height, so both are refused.
std::optional<std::pair<int, int>> ParseSize(std::string_view text)
{
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = ParseNumber<int>(text.substr(0, x));
    const auto height = ParseNumber<int>(text.substr(x + 1));
    // Each side must lie from 1 to Export::kLargestFrameSide, both included.
    const auto fits = [](int side) { return side >= 1 && side <= Export::kLargestFrameSide; };
    if (!width || !height || !fits(*width) || !fits(*height)) {
        return std::nullopt;
    }
    return std::pair{*width, *height};
}

// A switch that only sets its bool; it takes several names, short and long, and ignores the empty
// value.
OptionSpec Flag(QStringList names, const char* help, bool RenderOptions::*field)
{
    return {std::move(names), {}, help, [=](RenderOptions& o, const std::string&) {
                o.*field = true;
                return std::string();
            }};
}

// Stores the text as a path without checking it; output extensions are checked later, in
// CheckCombination.
OptionSpec PathOption(QString name, QString valueName, const char* help, std::filesystem::path RenderOptions::*field)
{
    return {{std::move(name)}, std::move(valueName), help, [=](RenderOptions& o, const std::string& v) {
                o.*field = std::filesystem::path(v);
                return std::string();
            }};
}

// An option that takes a whole number from low to high.
OptionSpec NumberOption(QString name, const char* help, std::optional<int> RenderOptions::*field, int low, int high)
{
    // Built before name is moved into the returned spec; the lambda captures this copy for its
    // error line.
    const std::string option = "--" + name.toStdString();
    return {{std::move(name)}, "N", help, [=](RenderOptions& o, const std::string& v) {
                const auto number = ParseNumber<int>(v);
                // Both bounds are included, so for --fps the value 0 gives "--fps needs a number
                // from 1 to ...".
                if (!number || *number < low || *number > high) {
                    return option + " needs a number from " + std::to_string(low) + " to " + std::to_string(high) +
                        ", got \"" + v + "\"";
                }
                o.*field = *number;
                return std::string();
            }};
}

// An option that takes one of a few words.
template <typename T>
OptionSpec ChoiceOption(QString name, QString valueName, const char* help,
    std::vector<std::pair<std::string_view, T>> choices, void (*store)(RenderOptions&, T))
{
    // Both strings are taken before name and valueName are moved into the spec; expected, e.g.
    // "h264|hevc", lists the accepted words in the error line.
    const std::string option = "--" + name.toStdString();
    const std::string expected = valueName.toStdString();
    return {{std::move(name)}, std::move(valueName), help, [=](RenderOptions& o, const std::string& v) {
                // The words are matched exactly and with case, so "HEVC" is refused; the first
                // matching pair wins.
                for (const auto& [word, value] : choices) {
                    if (word == v) {
                        store(o, value);
                        return std::string();
                    }
                }
                return option + " needs " + expected + ", got \"" + v + "\"";
            }};
}

// Built once, on first use. Its order is the order of the options in --help.
const std::vector<OptionSpec>& Options()
{
    static const std::vector<OptionSpec> options = {
        PathOption("project", "FILE", QT_TRANSLATE_NOOP("pellora-render", "Project file to render (default: project.txt in the data folder)."),
            &RenderOptions::project),
        Flag({"timeline"}, QT_TRANSLATE_NOOP("pellora-render", "Print the assembled show as JSON."), &RenderOptions::timeline),
        {{"frame"}, "SECONDS", QT_TRANSLATE_NOOP("pellora-render", "Render the exported frame nearest to this show time as PNG (needs --out)."),
            [](RenderOptions& o, const std::string& v) {
                // from_chars also reads "inf" and "nan" for a double, which is why the next check
                // rejects values that are not finite.
                const auto seconds = ParseNumber<double>(v);
                if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0) {
                    return "--frame needs a time in seconds of 0 or more, got \"" + v + "\"";
                }
                // Any finite value of 0 or more is kept. The nearest exported frame is chosen
                // later, not here.
                o.frameSeconds = *seconds;
                return std::string();
            }},
        PathOption("out", "FILE", QT_TRANSLATE_NOOP("pellora-render", "Output file: FILE.mp4 or FILE.m4v for a video, FILE.png with --frame."),
            &RenderOptions::out),
        Flag({"y", "overwrite"}, QT_TRANSLATE_NOOP("pellora-render", "Replace the output file if it exists."), &RenderOptions::overwrite),
        {{"size"}, "WxH",
            QT_TRANSLATE_NOOP("pellora-render", "Frame size in pixels, instead of the project's (the file is not changed); even sides for a video."),
            [](RenderOptions& o, const std::string& v) {
                // A refused size leaves size empty, since ParseSize returns nullopt.
                o.size = ParseSize(v);
                return o.size ? std::string()
                              : "--size needs WIDTHxHEIGHT between 1 and " + std::to_string(Export::kLargestFrameSide) +
                        ", got \"" + v + "\"";
            }},
        {{"seed"}, "N", QT_TRANSLATE_NOOP("pellora-render", "Seed of the show's random choices (default: random)."),
            [](RenderOptions& o, const std::string& v) {
                // The range comes from std::uint32_t itself: "-1" and "4294967296" are refused by
                // ParseNumber.
                o.seed = ParseNumber<std::uint32_t>(v);
                return o.seed ? std::string() : "--seed needs a number from 0 to 4294967295, got \"" + v + "\"";
            }},
        PathOption("demo", "FILE.mp4",
            QT_TRANSLATE_NOOP("pellora-render", "Export a demo show of generated photos and music (1280x720, 30 fps, 20 s)."), &RenderOptions::demo),
        NumberOption("fps", QT_TRANSLATE_NOOP("pellora-render", "Video frames per second, instead of the project's."), &RenderOptions::fps, 1, Export::kHighestFPS),
        NumberOption("seconds",
            QT_TRANSLATE_NOOP("pellora-render",
                "Export only the show's first N seconds, as they look in the whole show (a quick check)."),
            &RenderOptions::seconds, 1, static_cast<int>(Rendering::MaxShowDuration)),
        ChoiceOption<bool>("codec", "h264|hevc", QT_TRANSLATE_NOOP("pellora-render", "Video codec (default h264)."), {{"h264", false}, {"hevc", true}},
            [](RenderOptions& o, bool hevc) { o.hevc = hevc; }),
        NumberOption("bitrate", QT_TRANSLATE_NOOP("pellora-render", "Average bit rate in bits per second for --rate-mode vbr or cbr, or with "
                                "--hardware off (default 4000000)."),
            &RenderOptions::bitRate, 1, 1000000000),
        ChoiceOption<int>("rate-mode", "quality|vbr|cbr",
            QT_TRANSLATE_NOOP("pellora-render", "Rate control: constant quality (default), variable or constant bit rate."),
            {{"vbr", 1}, {"quality", kQualityMode}, {"cbr", 3}}, [](RenderOptions& o, int mode) { o.rateMode = mode; }),
        // The help text is translated as written, so it names the default itself.
        NumberOption("quality", QT_TRANSLATE_NOOP("pellora-render", "Picture quality 0..100 for --rate-mode quality (default 90)."),
            &RenderOptions::quality, 0, 100),
        NumberOption("speed", QT_TRANSLATE_NOOP("pellora-render", "Quality vs speed: 0 fastest .. 100 best quality (default 50)."),
            &RenderOptions::qualityVsSpeed, 0, 100),
        NumberOption("threads", QT_TRANSLATE_NOOP("pellora-render", "Encoder threads, 0 for the encoder's choice (default 0)."), &RenderOptions::threads,
            0, 64),
        ChoiceOption<bool>("hardware", "on|off",
            QT_TRANSLATE_NOOP("pellora-render", "on (default): a hardware encoder when one works, with the tuning above; off: the software encoder "
            "with its own defaults and the bit rate."),
            {{"on", true}, {"off", false}}, [](RenderOptions& o, bool on) { o.hardware = on; }),
        Flag({"q", "quiet"}, QT_TRANSLATE_NOOP("pellora-render", "Print no progress or summary lines; errors and warnings still."), &RenderOptions::quiet),
        Flag({"h", "help"}, QT_TRANSLATE_NOOP("pellora-render", "Show this help."), &RenderOptions::help),
        Flag({"version"}, QT_TRANSLATE_NOOP("pellora-render", "Show the version, the OpenGL renderer and the video encoders."), &RenderOptions::version),
    };
    // A reference to the static table, valid for the rest of the program.
    return options;
}

// Finds the spec by any of its names, short or long; the names come from the parser, which only
// accepts options that Describe declared.
const OptionSpec& FindOption(const QString& name)
{
    const auto& options = Options();
    return *std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) { return o.names.contains(name); });
}

void Describe(QCommandLineParser& parser)
{
    // Compacted short options let "-yq" mean -y and -q.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // Each spec becomes one QCommandLineOption. The help text is translated here because the table
    // holds only the marked source text.
    for (const auto& option : Options()) {
        parser.addOption(
            QCommandLineOption(option.names, QCoreApplication::translate("pellora-render", option.help), option.valueName));
    }
}

// Long names of the options the two video commands read: --demo and a plain --out video.
const std::vector<std::string_view> kEncoderOptions = {"size", "fps", "seconds", "codec", "bitrate", "rate-mode",
    "quality", "speed", "threads", "hardware", "seed", "overwrite"};

// What a command is called in messages and the options it reads; quiet, help and version go with
// every command. An option the chosen command does not read would be dropped without a word, so
// it is refused instead.
struct CommandOptions {
    // The long name of the option that selects this command.
    std::string_view trigger;
    // How messages name the command, e.g. "--out FILE.mp4".
    std::string_view label;
    // Long names of the other options this command uses.
    std::vector<std::string_view> reads;
};

// The order matters: "out" comes last, so CheckCommand picks --timeline, --frame or --demo over
// --out when both are given.
const std::vector<CommandOptions>& Commands()
{
    static const std::vector<CommandOptions> commands = {
        {"timeline", "--timeline", {"project", "seed", "size"}},
        {"frame", "--frame", {"project", "seed", "size", "out", "overwrite"}},
        {"demo", "--demo", kEncoderOptions},
        {"out", "--out FILE.mp4", [] {
             // Encoder options plus the project to render and the output itself.
             auto reads = kEncoderOptions;
             reads.insert(reads.end(), {"project", "out"});
             return reads;
         }()},
    };
    return commands;
}

// The command's own trigger and quiet, help and version are always read. For instance, --timeline
// with --seed passes, but --timeline with --out does not.
bool Reads(const CommandOptions& command, const std::string& option)
{
    return option == command.trigger || option == "quiet" || option == "help" || option == "version" ||
        std::find(command.reads.begin(), command.reads.end(), option) != command.reads.end();
}

// The options given, by long name, in the order given.
std::vector<std::string> GivenOptions(const QCommandLineParser& parser)
{
    // parser.optionNames gives the names as typed. "-y" and "--overwrite" both map to "overwrite",
    // which is kept once, at its first place.
    std::vector<std::string> given;
    for (const QString& name : parser.optionNames()) {
        const std::string option = FindOption(name).Name();
        if (std::find(given.begin(), given.end(), option) == given.end()) {
            given.push_back(option);
        }
    }
    return given;
}

// Returns the first conflict or unread option as one line, or empty. For {frame, out}: frame is
// chosen, and out, being "out", raises no conflict and is in frame's reads. For {demo, out}: demo
// is chosen, then "--out has no effect with --demo". For {timeline, frame}: "--timeline and
// --frame cannot be used together".
std::string CheckCommand(const std::vector<std::string>& given)
{
    const CommandOptions* chosen = nullptr;
    for (const auto& command : Commands()) {
        if (std::find(given.begin(), given.end(), command.trigger) == given.end()) {
            continue;
        }
        if (chosen && command.trigger != "out" && chosen->trigger != "out") {
            return "--" + std::string(chosen->trigger) + " and --" + std::string(command.trigger) +
                " cannot be used together";
        }
        // The first command met in Commands order stays chosen.
        chosen = chosen ? chosen : &command;
    }
    // No command: nothing is checked here, and CheckCombination decides the rest.
    if (!chosen) {
        return {};
    }
    // Options are checked in the order given, so the first unread one is the one named.
    for (const auto& option : given) {
        if (!Reads(*chosen, option)) {
            return "--" + option + " has no effect with " + std::string(chosen->label);
        }
    }
    return {};
}

// The encoder choices that would be dropped: tuning without the hardware path, a bit rate under
// constant quality, a quality under a bit-rate mode.
std::string CheckEncoderChoices(const RenderOptions& o)
{
    // An unset --hardware counts as on. With off, the tuning options are reported in this fixed
    // order, and --bitrate is allowed.
    if (!o.hardware.value_or(true)) {
        const std::pair<const char*, bool> tuning[] = {{"--rate-mode", o.rateMode.has_value()},
            {"--quality", o.quality.has_value()}, {"--speed", o.qualityVsSpeed.has_value()},
            {"--threads", o.threads.has_value()}};
        for (const auto& [option, given] : tuning) {
            if (given) {
                return std::string(option) + " has no effect with --hardware off, which keeps the software "
                                             "encoder's own settings";
            }
        }
        return {};
    }
    // Without --rate-mode the mode is quality, so --bitrate 8000000 alone is refused by the next
    // check.
    const int mode = o.rateMode.value_or(kQualityMode);
    if (o.bitRate && mode == kQualityMode) {
        return "--bitrate has no effect with --rate-mode quality (the default); add --rate-mode vbr or cbr";
    }
    // For example, --quality 80 --rate-mode cbr is refused.
    if (o.quality && mode != kQualityMode) {
        return "--quality has no effect with a bit-rate mode; it applies to --rate-mode quality";
    }
    return {};
}

// Checks run in turn: the file extension, then even sides for --size, then the encoder choices.
// The first error line is returned.
std::string CheckVideo(const RenderOptions& o, const std::filesystem::path& file)
{
    // An empty result means the extension suits a video.
    if (auto wrongName = Export::CheckOutputExtension(file, Export::OutputKind::Video); !wrongName.empty()) {
        return wrongName;
    }
    // The encoder stores colour at half the resolution in both directions.
    if (o.size && (o.size->first % 2 != 0 || o.size->second % 2 != 0)) {
        // For example, 1921x1080 is refused, while 1920x1080 passes.
        return "--size needs an even width and height for a video, got " + std::to_string(o.size->first) + "x" +
            std::to_string(o.size->second);
    }
    return CheckEncoderChoices(o);
}

// Runs after every value is stored.
std::string CheckCombination(const RenderOptions& o, const std::vector<std::string>& given)
{
    // --help and --version skip all combination checks; values were already checked when they were
    // stored.
    if (o.help || o.version) {
        return {};
    }
    if (auto conflict = CheckCommand(given); !conflict.empty()) {
        return conflict;
    }
    // --timeline writes no file, so there is no extension to check.
    if (o.timeline) {
        return {};
    }
    if (o.frameSeconds) {
        // The PNG extension is checked only when --out is given.
        return o.out.empty() ? std::string() : Export::CheckOutputExtension(o.out, Export::OutputKind::Picture);
    }
    if (!o.demo.empty()) {
        return CheckVideo(o, o.demo);
    }
    // --out with no other command means a video export. Without --out or a command, nothing more
    // is checked.
    return o.out.empty() ? std::string() : CheckVideo(o, o.out);
}

} // namespace

// The steps run in order: Qt parses the arguments, positional arguments are refused, each given
// option stores its value, and then combinations are checked. The first error ends parsing.
ParsedOptions ParseOptions(const QStringList& arguments)
{
    ParsedOptions parsed;
    QCommandLineParser parser;
    Describe(parser);
    // Unknown options and missing values make Qt's parse fail; Qt's own message is kept and a
    // pointer to --help is added.
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText().toStdString() + " (see --help)";
        return parsed;
    }
    // Only the first stray argument is named.
    if (!parser.positionalArguments().isEmpty()) {
        parsed.error = "unexpected argument \"" + parser.positionalArguments().front().toStdString() + "\" (see --help)";
        return parsed;
    }
    const auto given = GivenOptions(parser);
    // Values are applied in the order the options were given, so the first bad value is the one
    // reported.
    for (const auto& name : given) {
        const OptionSpec& option = FindOption(QString::fromStdString(name));
        // The value is read by the long name. For an option given more than once,
        // QCommandLineParser returns the last value.
        parsed.error = option.apply(parsed.options, parser.value(option.names.back()).toStdString());
        if (!parsed.error.empty()) {
            return parsed;
        }
    }
    // Empty on success, so ParsedOptions then holds only the options.
    parsed.error = CheckCombination(parsed.options, given);
    return parsed;
}

// Uses a fresh parser set up by the same Describe, so the help lists exactly the options
// ParseOptions accepts.
std::string HelpText(const std::string& commands)
{
    QCommandLineParser parser;
    Describe(parser);
    // The header and the caller's commands text become Qt's application description; trimmed()
    // drops surrounding whitespace and newlines.
    parser.setApplicationDescription(
        (QCoreApplication::translate("pellora-render", "Renders a Pellora project without a window.\n\nCommands:\n") +
            QString::fromStdString(commands))
            .trimmed());
    // The exit codes are appended after Qt's option list.
    return (parser.helpText() +
        QCoreApplication::translate("pellora-render",
            "\nExit status:\n"
            "  0    done\n"
            "  1    failure (a message says why)\n"
            "  2    wrong command line\n"
            "  130  stopped by SIGINT (Ctrl-C), 143 by SIGTERM, 129 by SIGHUP: the video holds the frames so far;\n"
            "       a second signal stops at once and leaves no video\n"))
        .toStdString();
}

} // namespace Pellora::Render
