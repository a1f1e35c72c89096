// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/ProjectSettings.h"

#include "project/CsvStream.h"
#include "project/NumberText.h"
#include "project/Paths.h"
#include "project/TextConvert.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using capi::csv::istringstream;

// Reads and writes the project file, which is made of key=value lines. TryLoad gets all the bytes
// through ReadWholeFile, checks the header, and splits each line at the first unescaped "=". It
// then passes the trimmed key and value to the matching action in kLineActions, and the actions
// split multi-part values at "/" through SubFields. During a load, mMissingFiles decides whether
// paths to absent files are kept; it is reset to Drop afterwards. Save writes through WriteTo into
// a new file next to the target and renames it over the target. ForShow builds the copy that
// loading such a save would give back.
constexpr std::string_view kFirstLine = "App=vidorra";
// An optional byte-order mark before the header is skipped, so a file saved by an editor that adds
// one still passes the header check.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kTrimSet = "\r\n\t ";
// Written in place of a literal "=" inside a value. TryLoad turns it back into "=" after the key
// has been split off.
constexpr std::string_view kEqualEscape = "#equal;";
// Written in place of a literal "/" inside a sub-field, so the path in front of the "/"-separated
// numbers is not cut short.
constexpr std::string_view kSlashEscape = "<comma>";

// Far beyond any project the program writes; reading stops there so that an endless pipe or device
// cannot fill the memory.
constexpr std::size_t kMaxProjectBytes = std::size_t{64} << 20;

bool HasProjectHeader(std::string_view bytes)
{
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    // The match is a case-sensitive prefix test: "app=vidorra" fails, and any text after "vidorra"
    // does not matter.
    return bytes.starts_with(kFirstLine);
}

// Owns one descriptor and closes it when the reader returns by any path. Copying is deleted so it
// is never closed twice, and a failed open (negative value) is not closed at all.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : mFd(fd) { }
    ~FileDescriptor()
    {
        if (mFd >= 0) {
            ::close(mFd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return mFd; }

private:
    int mFd;
};

// ENOTDIR means a part of the path is a file rather than a folder; it counts as Missing, like
// ENOENT. Any errno not listed becomes ReadFailed.
ProjectLoadResult FailureFromErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ProjectLoadResult::Missing;
    case EACCES:
    case EPERM:
        return ProjectLoadResult::NoPermission;
    case EISDIR:
        return ProjectLoadResult::NotAFile;
    default:
        return ProjectLoadResult::ReadFailed;
    }
}

// Opening does not wait for a FIFO's writer; once open, reads block so that a pipe whose writer is
// still busy is read to its end. A FIFO that nobody writes to reads as empty.
ProjectLoadResult ReadWholeFile(const std::filesystem::path& path, std::string& bytes)
{
    // With O_NONBLOCK, opening a FIFO that has no writer returns at once instead of hanging the
    // load.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        return FailureFromErrno(errno);
    }
    struct stat info { };
    if (::fstat(file.Get(), &info) != 0) {
        return FailureFromErrno(errno);
    }
    // Devices, sockets and folders are refused here. A folder opens read-only without error, so it
    // is caught by this test rather than by open.
    if (!S_ISREG(info.st_mode) && !S_ISFIFO(info.st_mode)) {
        return ProjectLoadResult::NotAFile;
    }
    const int flags = ::fcntl(file.Get(), F_GETFL);
    // Blocking is turned back on, so later reads wait for a slow writer instead of failing with
    // EAGAIN.
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return ProjectLoadResult::ReadFailed;
    }
    std::string block(std::size_t{64} * 1024, '\0');
    while (true) {
        const ssize_t count = ::read(file.Get(), block.data(), block.size());
        // A read of zero bytes is the end of the data. An empty file still counts as Loaded here
        // and fails the header check afterwards.
        if (count == 0) {
            return ProjectLoadResult::Loaded;
        }
        if (count < 0) {
            // A read interrupted by a signal is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            return FailureFromErrno(errno);
        }
        // The limit is checked before appending, so bytes never grow past it. A file of exactly 64
        // MiB loads, and one more byte gives TooLarge.
        if (bytes.size() + static_cast<std::size_t>(count) > kMaxProjectBytes) {
            return ProjectLoadResult::TooLarge;
        }
        bytes.append(block.data(), static_cast<std::size_t>(count));
    }
}

// A reader over the "/"-separated sub-fields of a value, positioned on its only line.
class SubFields : public istringstream {
public:
    explicit SubFields(const std::string& value) : istringstream(value)
    {
        // The delimiter must be set before read_line so that the one line is split at "/". Callers
        // test line_number() for 0 to skip a value that gives no line.
        set_delimiter('/', kSlashEscape);
        read_line();
    }
};

bool IsYes(const std::string& value)
{
    // The comparison is exact and case-sensitive: "yes" and "YES" both read as false.
    return value == "Yes";
}

std::int32_t PhotoFrameFromText(const std::string& value)
{
    // Any unknown text, including an empty one, falls back to None.
    if (value == "White") {
        return static_cast<std::int32_t>(PhotoFrameStyle::White);
    }
    if (value == "WhiteNoShadow") {
        return static_cast<std::int32_t>(PhotoFrameStyle::WhiteNoShadow);
    }
    return static_cast<std::int32_t>(PhotoFrameStyle::None);
}

void ReadNumber(const std::string& value, std::int32_t& field)
{
    // When the text does not convert, the field keeps its previous value: its default, or what an
    // earlier line set.
    if (const auto number = capi::csv::parse_int(value)) {
        field = *number;
    }
}

void ReadNumber(const std::string& value, std::uint32_t& field)
{
    if (const auto number = capi::csv::parse_uint(value)) {
        field = *number;
    }
}

void ReadBackground(ProjectSettings& s, const std::string& value)
{
    SubFields fields(value);
    if (fields.line_number() == 0) {
        return;
    }
    std::string path;
    unsigned int timeLow = 0;
    unsigned int timeHigh = 0;
    // The fields are read in the order WriteTo writes them. Dim, width, height and brightness go
    // straight into s, while the path and times are held back until the file check below.
    fields >> path >> s.m_BackgroundDim >> s.m_BackgroundWidth >> s.m_BackgroundHeight;
    fields >> timeLow >> timeHigh >> s.m_BackgroundBrightness;
    const std::u16string image = Utf8ToUtf16(path);
    // When the image is dropped, the image path and its times keep whatever they held before this
    // line.
    if (s.ReadsMissingFiles() == MissingFiles::Keep || IsExistingFile(image)) {
        s.m_BackgroundTimeLow = timeLow;
        s.m_BackgroundTimeHigh = timeHigh;
        s.m_BackgroundImage = image;
    }
}

// "OrigImage" and "Thumbnail" hold a single path. The program writes a "/" inside it as "<comma>", so a
// raw "/" means the line was written by hand with a plain Linux path: then the whole value is the path.
// A value of one text field: the writer turns each line feed in it into "&newline;", so a title or
// a file name with a line break comes back as it was.
std::u16string TextField(const std::string& value)
{
    // Each kNewlineEscape in the value turns back into a line feed before the text is converted to
    // UTF-16.
    return Utf8ToUtf16(capi::csv::replace_all(value, capi::csv::kNewlineEscape, "\n"));
}

std::u16string SinglePathField(const std::string& value)
{
    // Example: "/home/u/a.jpg" contains "/", so the whole value becomes the path, and any
    // kSlashEscape in it also becomes "/". Without a "/", the first token of the sub-field reader
    // is the path.
    if (value.find('/') != std::string::npos) {
        return Utf8ToUtf16(capi::csv::replace_all(value, kSlashEscape, "/"));
    }
    SubFields fields(value);
    std::string path;
    fields >> path;
    return Utf8ToUtf16(path);
}

void ReadOrigImage(ProjectSettings& s, const std::string& value)
{
    std::u16string path = SinglePathField(value);
    if (s.ReadsMissingFiles() == MissingFiles::Keep || IsExistingFile(path)) {
        s.m_OrigImages.push_back(std::move(path));
        return;
    }
    // A dropped photo is listed in m_MissingImages, and the later photos move up one place.
    s.m_MissingImages.push_back(std::move(path));
    // Brightness lines come first and are matched by position; the dropped photo takes its
    // brightness along so the photos after it keep their own.
    const std::size_t position = s.m_OrigImages.size();
    if (position < s.m_Brightness.size()) {
        s.m_Brightness.erase(s.m_Brightness.begin() + static_cast<std::ptrdiff_t>(position));
    }
}

void ReadCirclePoints(ProjectSettings& s, const std::string& value)
{
    SubFields fields(value);
    // The count of "/" decides the number of points, and there are at most two. "p/1/2/3/4" has 4
    // and reads two points; "p/1/2/3" has 3 and reads one.
    const std::size_t delimiters = fields.count_delimiters();
    std::string path;
    fields >> path;
    CirclesInfo info;
    try {
        for (std::size_t needed = 2; needed <= 4 && delimiters >= needed; needed += 2) {
            CirclePoint point;
            fields >> point.X >> point.Y;
            info.Points.push_back(point);
        }
    } catch (const std::runtime_error&) {
        // When a point fails to read, the entry is kept with the points read so far but without
        // its image path, so every CirclePoints line still adds one entry.
        s.m_CirclesInfo.push_back(std::move(info));
        return;
    }
    info.ImagePath = Utf8ToUtf16(path);
    s.m_CirclesInfo.push_back(std::move(info));
}

void ReadEndCredit(ProjectSettings& s, const std::string& value)
{
    SubFields fields(value);
    if (fields.line_number() == 0) {
        return;
    }
    std::string path;
    std::string font;
    std::string text;
    int bold = 0;
    fields >> path >> font >> text >> bold;
    // Any bold value other than 0 counts as bold.
    EndCreditInfo info{Utf8ToUtf16(path), Utf8ToUtf16(font), Utf8ToUtf16(text), bold != 0};
    if (s.ReadsMissingFiles() == MissingFiles::Keep || IsExistingFile(info.ImagePath)) {
        // Entries are keyed by image path, so a later line for the same image replaces the earlier
        // one.
        s.SetEndCreditInfo(info);
    }
}

// The texture size's texts are the window's choices; any other text has always meant "Auto".
constexpr std::string_view kAutoTextureSize = "Auto";
// Only these sides are written as numbers; 0 stands for "Auto".
constexpr std::uint32_t kTextureSizes[] = {512, 1024, 2048};

std::string TextureSizeText(std::uint32_t side)
{
    // Example: 1024 gives "1024 x 1024".
    if (side == 0) {
        return std::string(kAutoTextureSize);
    }
    const std::string number = std::to_string(side);
    return number + " x " + number;
}

std::uint32_t TextureSizeFromText(const std::string& value)
{
    // Only "512 x 512", "1024 x 1024" and "2048 x 2048" map back to a number. "256 x 256", "Auto"
    // and anything else give 0.
    for (const std::uint32_t side : kTextureSizes) {
        if (value == TextureSizeText(side)) {
            return side;
        }
    }
    return 0;
}

using LineAction = void (*)(ProjectSettings&, const std::string&);

// clang-format off
const std::pair<std::string_view, LineAction> kLineActions[] = {
  {"App", [](ProjectSettings& s, const std::string& v) { s.m_App = v; }},
  {"Version", [](ProjectSettings& s, const std::string& v) { s.m_Version = v; }},
  {"MP3", [](ProjectSettings& s, const std::string& v) { s.m_MP3 = TextField(v); }},
  {"MoreMusic", [](ProjectSettings& s, const std::string& v) { s.m_MoreMusic.push_back(TextField(v)); }},
  {"RepeatMusic", [](ProjectSettings& s, const std::string& v) { s.m_RepeatMusic = IsYes(v); }},
  {"BeatCuts", [](ProjectSettings& s, const std::string& v) { s.m_BeatCuts = IsYes(v); }},
  {"ScreenWidth", [](ProjectSettings& s, const std::string& v) { ReadNumber(v, s.m_ScreenWidth); }},
  {"ScreenHeight", [](ProjectSettings& s, const std::string& v) { ReadNumber(v, s.m_ScreenHeight); }},
  {"FPS", [](ProjectSettings& s, const std::string& v) { ReadNumber(v, s.m_FPS); }},
  {"GlobalBrightness", [](ProjectSettings& s, const std::string& v) { ReadNumber(v, s.m_GlobalBrightness); }},
  {"Duration", [](ProjectSettings& s, const std::string& v) { ReadNumber(v, s.m_Duration); }},
  {"BackgroundSize", [](ProjectSettings& s, const std::string& v) {
     // Only values from 0 to the largest int32 are accepted: "3000000000" converts as unsigned but
     // is refused, and the field keeps its old value.
     const auto size = capi::csv::parse_uint(v);
     if (size && *size <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
       s.m_BackgroundSize = static_cast<std::int32_t>(*size);
     }
   }},
  {"BackgroundImage", ReadBackground},
  {"OrigBackgroundImage", [](ProjectSettings& s, const std::string& v) { s.m_OrigBackgroundImage = TextField(v); }},
  {"OrigImage", ReadOrigImage},
  {"Thumbnail", [](ProjectSettings& s, const std::string& v) { s.m_Thumbnails.push_back(SinglePathField(v)); }},
  {"BackgroundMoving", [](ProjectSettings& s, const std::string& v) { s.m_BackgroundMoving = IsYes(v); }},
  {"ShowSinewave", [](ProjectSettings& s, const std::string& v) { s.m_ShowSinewave = IsYes(v); }},
  {"Slant3DTextSpreading", [](ProjectSettings& s, const std::string& v) { s.m_Slant3DTextSpreading = IsYes(v); }},
  {"PlainTitleEffect", [](ProjectSettings& s, const std::string& v) { s.m_PlainTitleEffect = IsYes(v); }},
  {"PlainFontAvailable", [](ProjectSettings& s, const std::string& v) { s.m_PlainFontAvailable = IsYes(v); }},
  {"PlainTextTitle", [](ProjectSettings& s, const std::string& v) { s.m_PlainTextTitle = TextField(v); }},
  {"TextureSize", [](ProjectSettings& s, const std::string& v) { s.m_TextureSize = TextureSizeFromText(v); }},
  {"PhotoFrame", [](ProjectSettings& s, const std::string& v) { s.m_PhotoFrame = PhotoFrameFromText(v); }},
  {"TextStyle", [](ProjectSettings& s, const std::string&) { s.m_TextStyle = 0; }},
  {"Brightness", [](ProjectSettings& s, const std::string& v) {
     // A Brightness value that does not convert adds no entry, so the later values each move up
     // one position among the photos.
     if (const auto brightness = capi::csv::parse_int(v)) {
       s.m_Brightness.push_back(*brightness);
     }
   }},
  {"CirclePoints", ReadCirclePoints},
  {"EndCreditInfo", ReadEndCredit},
};
// clang-format on

// A value that fails to convert ends its own line's action only; loading goes on.
void ApplyLine(ProjectSettings& s, const std::string& key, const std::string& value)
{
    // The search is linear and case-sensitive on the key; a key with no action is ignored.
    for (const auto& [name, action] : kLineActions) {
        if (name == key) {
            try {
                // Only a runtime_error is absorbed here. Any other exception reaches TryLoad's
                // catch, which fails the whole load.
                action(s, value);
            } catch (const std::runtime_error&) {
            }
            return;
        }
    }
}

// Sub-field text: the reader strips quote chars that enclose a token, so they are written as
// the quote escape to come back unchanged.
std::string TextField(const std::u16string& text)
{
    // Each double quote becomes kQuoteEscape.
    return capi::csv::replace_all(Utf16ToUtf8(text), "\"", capi::csv::kQuoteEscape);
}

// A path as the first sub-field of a "/"-separated value: a bare "/" would end the path on
// reading, so it is written as the reader's "/" escape.
std::string PathField(const std::u16string& path)
{
    // Quotes are escaped first, then each "/", so the slash escape itself is never passed through
    // the quote step.
    return capi::csv::replace_all(TextField(path), "/", kSlashEscape);
}

const char* YesNo(bool value)
{
    return value ? "Yes" : "No";
}

const char* PhotoFrameText(std::int32_t frame)
{
    // A value outside the enum is written as "None" and therefore reads back as None.
    switch (static_cast<PhotoFrameStyle>(frame)) {
    case PhotoFrameStyle::White:
        return "White";
    case PhotoFrameStyle::WhiteNoShadow:
        return "WhiteNoShadow";
    default:
        return "None";
    }
}

} // namespace

std::string DescribeLoadResult(ProjectLoadResult result)
{
    switch (result) {
    case ProjectLoadResult::Loaded:
        return "loaded";
    case ProjectLoadResult::Missing:
        return "no such file";
    case ProjectLoadResult::NotAFile:
        return "not a file";
    case ProjectLoadResult::NoPermission:
        return "permission denied";
    case ProjectLoadResult::TooLarge:
        return "too large for a project file";
    case ProjectLoadResult::ReadFailed:
        return "read error";
    case ProjectLoadResult::NotAProject:
        return "not a project file (its first line is not \"" + std::string(kFirstLine) + "\")";
    }
    // This covers a value that matches none of the enumerators.
    return "unknown failure";
}

namespace {

// What a text value comes back as: the reader trims every line's value.
std::u16string StoredText(const std::u16string& text)
{
    // The text goes through UTF-8 so that exactly the kTrimSet characters are stripped from both
    // ends, as the reader does with every value.
    return Utf8ToUtf16(TrimChars(Utf16ToUtf8(text), kTrimSet));
}

float StoredFloat(float value)
{
    // The value is formatted with six decimals and parsed again: 0.1234567f becomes "0.123457" and
    // then 0.123457f. If the parse fails, the value stays as it was.
    return capi::csv::parse_float(capi::csv::format_float(value)).value_or(value);
}

// The reader takes a photo's brightness along when it drops the photo, so the others keep theirs.
void DropMissingPhotos(ProjectSettings& show)
{
    // Example: photos A and B with brightness 80, 90, 70, where B is missing. A keeps 80, B's 90
    // is skipped, and 70, which lies past the photo count, is copied by the second loop, giving
    // 80, 70.
    std::vector<std::u16string> photos;
    std::vector<std::int32_t> brightness;
    for (std::size_t i = 0; i < show.m_OrigImages.size(); ++i) {
        const bool exists = IsExistingFile(show.m_OrigImages[i]);
        (exists ? photos : show.m_MissingImages).push_back(show.m_OrigImages[i]);
        if (exists && i < show.m_Brightness.size()) {
            brightness.push_back(show.m_Brightness[i]);
        }
    }
    for (std::size_t i = show.m_OrigImages.size(); i < show.m_Brightness.size(); ++i) {
        brightness.push_back(show.m_Brightness[i]);
    }
    show.m_OrigImages = std::move(photos);
    show.m_Brightness = std::move(brightness);
}

void KeepStoredCircles(ProjectSettings& show)
{
    // Entries without points are removed because WriteTo writes no line for them. More than two
    // points are cut to two because the reader takes at most two, and the coordinates are rounded
    // as the text would round them.
    std::erase_if(show.m_CirclesInfo, [](const CirclesInfo& circles) { return circles.Points.empty(); });
    for (auto& circles : show.m_CirclesInfo) {
        circles.Points.resize(std::min<std::size_t>(circles.Points.size(), 2));
        for (auto& point : circles.Points) {
            point = {StoredFloat(point.X), StoredFloat(point.Y)};
        }
    }
    // This matches TryLoad, which creates one empty entry per photo when the file has no
    // CirclePoints lines.
    if (show.m_CirclesInfo.empty()) {
        show.m_CirclesInfo.resize(show.m_OrigImages.size());
    }
}

} // namespace

ProjectSettings ProjectSettings::ForShow() const
{
    // The copy is normalised field by field as a save followed by a load with missing files
    // dropped would normalise it: trimmed texts, TextStyle 0, a cleared absent background,
    // filtered photos and rounded circles.
    ProjectSettings show = *this;
    show.m_MP3 = StoredText(m_MP3);
    // The output is the copy's own vector, which has the same length as m_MoreMusic.
    std::transform(m_MoreMusic.begin(), m_MoreMusic.end(), show.m_MoreMusic.begin(), StoredText);
    show.m_OrigBackgroundImage = StoredText(m_OrigBackgroundImage);
    show.m_PlainTextTitle = StoredText(m_PlainTextTitle);
    show.m_TextStyle = 0;
    if (!IsExistingFile(show.m_BackgroundImage)) {
        show.m_BackgroundImage.clear();
        show.m_BackgroundTimeLow = 0;
        show.m_BackgroundTimeHigh = 0;
    }
    DropMissingPhotos(show);
    KeepStoredCircles(show);
    std::erase_if(show.m_EndCreditInfo,
        [](const auto& entry) { return entry.second.FontName.empty() || !IsExistingFile(entry.first); });
    return show;
}

bool ProjectSettings::Load(const std::u16string& path, MissingFiles missing)
{
    return TryLoad(path, missing) == ProjectLoadResult::Loaded;
}

ProjectLoadResult ProjectSettings::TryLoad(const std::u16string& path, MissingFiles missing)
{
    // The path is recorded before reading, so it is set even when the load fails.
    m_FilePath = path;
    std::string bytes;
    const ProjectLoadResult read = ReadWholeFile(ToPath(path), bytes);
    if (read != ProjectLoadResult::Loaded) {
        return read;
    }
    if (!HasProjectHeader(bytes)) {
        return ProjectLoadResult::NotAProject;
    }
    // Only the line readers ask for it, so a loaded project compares equal to one built in memory.
    mMissingFiles = missing;
    try {
        capi::csv::file_istream in;
        in.assign(std::move(bytes));
        in.set_delimiter('=', kEqualEscape);
        // Only these three lists start empty. Every other field keeps its current value unless a
        // line sets it.
        m_Brightness.clear();
        m_MoreMusic.clear();
        m_CirclesInfo.clear();
        while (in.read_line()) {
            // The key is the text before the first unescaped "=", and the value is the rest with
            // escapes restored. "FPS = 30" gives the key "FPS" and the value "30" after trimming.
            const std::string key = TrimChars(in.next_token(), kTrimSet);
            const std::string value = TrimChars(capi::csv::replace_all(in.rest_of_line(), kEqualEscape, "="), kTrimSet);
            ApplyLine(*this, key, value);
        }
    } catch (const std::exception&) {
        // The missing-file choice is reset on failure as well, so it never outlasts one load.
        mMissingFiles = MissingFiles::Drop;
        return ProjectLoadResult::ReadFailed;
    }
    mMissingFiles = MissingFiles::Drop;
    if (m_CirclesInfo.empty()) {
        // With no CirclePoints lines, one empty entry per photo keeps the circle list parallel to
        // the photos.
        m_CirclesInfo.resize(m_OrigImages.size());
    }
    return ProjectLoadResult::Loaded;
}

// Writes a fresh file next to the real project file and renames it over that only when every byte is
// out, so a full disk or a crash while saving leaves the previous project intact. A project file that
// is a symbolic link stays one: the file it points to gets the new content.
bool ProjectSettings::Save(const std::u16string& path) const
{
    // The rename goes over the final file a chain of links leads to, so the links themselves are
    // left in place.
    const std::filesystem::path target = FollowLinks(ToPath(path));
    std::error_code error;
    const auto temporary = CreateSiblingFile(target);
    if (!temporary) {
        return false;
    }
    // The new file takes the old file's permissions. When no file exists yet, it keeps the umask
    // permissions it was created with.
    const auto existing = std::filesystem::status(target, error);
    if (std::filesystem::exists(existing)) {
        std::filesystem::permissions(*temporary, existing.permissions(), error);
    }
    // The comma operator runs rename first and then tests its error. On any failure the new file
    // is removed and the target stays as it was.
    if (!WriteTo(*temporary) || (std::filesystem::rename(*temporary, target, error), error)) {
        std::filesystem::remove(*temporary, error);
        return false;
    }
    return true;
}

bool ProjectSettings::WriteTo(const std::filesystem::path& file) const
{
    // The result of close() decides success, so a write error that only shows up when closing also
    // fails the save.
    capi::csv::file_ostream out(file);
    if (!out.is_open()) {
        return false;
    }
    const capi::csv::separator equal{'=', std::string(kEqualEscape)};
    const capi::csv::separator slash{'/', std::string(kSlashEscape)};
    // "=" is the separator by default. After each "/"-separated value, the stream switches back to
    // it for the next line.
    out << equal;
    out << "App"
        << "vidorra" << '\n';
    out << "Version"
        << "10000" << '\n';
    out << "MP3" << Utf16ToUtf8(m_MP3) << '\n';
    for (const auto& music : m_MoreMusic) {
        out << "MoreMusic" << Utf16ToUtf8(music) << '\n';
    }
    out << "RepeatMusic" << YesNo(m_RepeatMusic) << '\n';
    out << "BeatCuts" << YesNo(m_BeatCuts) << '\n';
    out << "ScreenWidth" << m_ScreenWidth << '\n';
    out << "ScreenHeight" << m_ScreenHeight << '\n';
    out << "FPS" << m_FPS << '\n';
    // The sub-fields follow the order ReadBackground reads them in.
    out << "BackgroundImage" << PathField(m_BackgroundImage) << slash << m_BackgroundDim << m_BackgroundWidth
        << m_BackgroundHeight << m_BackgroundTimeLow << m_BackgroundTimeHigh << m_BackgroundBrightness << '\n'
        << equal;
    out << "OrigBackgroundImage" << Utf16ToUtf8(m_OrigBackgroundImage) << '\n';
    out << "BackgroundMoving" << YesNo(m_BackgroundMoving) << '\n';
    out << "ShowSinewave" << YesNo(m_ShowSinewave) << '\n';
    out << "Duration" << m_Duration << '\n';
    out << "PlainTextTitle" << Utf16ToUtf8(m_PlainTextTitle) << '\n';
    out << "PhotoFrame" << PhotoFrameText(m_PhotoFrame) << '\n';
    out << "BackgroundSize" << m_BackgroundSize << '\n';
    out << "TextureSize" << TextureSizeText(m_TextureSize) << '\n';
    out << "GlobalBrightness" << m_GlobalBrightness << '\n';
    // The style is written as fixed text; the reader ignores the value and sets 0.
    out << "TextStyle"
        << "Slant 3D Text" << '\n';
    out << "Slant3DTextSpreading" << YesNo(m_Slant3DTextSpreading) << '\n';
    out << "PlainTitleEffect" << YesNo(m_PlainTitleEffect) << '\n';
    out << "PlainFontAvailable" << YesNo(m_PlainFontAvailable) << '\n';
    // Brightness lines come before OrigImage lines, so ReadOrigImage can remove the value that
    // belongs to a dropped photo.
    for (const std::int32_t brightness : m_Brightness) {
        out << "Brightness" << brightness << '\n';
    }
    for (const auto& image : m_OrigImages) {
        out << "OrigImage" << PathField(image) << '\n';
    }
    for (const auto& thumbnail : m_Thumbnails) {
        out << "Thumbnail" << PathField(thumbnail) << '\n';
    }
    for (const auto& circles : m_CirclesInfo) {
        if (!circles.Points.empty()) {
            // An entry without points writes no line, but the separator is still switched back to
            // "=" below.
            out << "CirclePoints" << PathField(circles.ImagePath) << slash;
            for (const auto& point : circles.Points) {
                out << point.X << point.Y;
            }
            out << '\n';
        }
        out << equal;
    }
    for (const auto& [image, credit] : m_EndCreditInfo) {
        // A credit with an empty font name is not written.
        if (!credit.FontName.empty()) {
            out << "EndCreditInfo" << PathField(image) << slash << TextField(credit.FontName) << TextField(credit.Text)
                << (credit.Bold ? 1 : 0) << '\n'
                << equal;
        }
    }
    return out.close();
}
