// SPDX-License-Identifier: GPL-3.0-or-later
#include "project/CsvStream.h"

#include "project/NumberText.h"

#include <stdexcept>

namespace capi::csv {
namespace {

// Bytes read from the file per refill of mBuffer.
constexpr std::size_t kReadBlockSize = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

// Because from is never empty, start stays 0 only when nothing matched, and then the input is
// returned untouched. Searching resumes in the source after each match, so inserted text is never
// rescanned: "aaa" with "aa"→"a" gives "aa".
std::string replace_all(std::string text, std::string_view from, std::string_view to)
{
    if (from.empty()) {
        return text;
    }
    std::string out;
    std::size_t start = 0;
    for (auto hit = text.find(from); hit != std::string::npos; hit = text.find(from, start)) {
        out.append(text, start, hit - start);
        out.append(to);
        start = hit + from.size();
    }
    if (start == 0) {
        return text;
    }
    out.append(text, start);
    return out;
}

// The delimiter is a single char. An empty escape turns off delimiter-escape replacement in both
// directions.
void istream_base::set_delimiter(char delimiter, std::string_view escape)
{
    mDelimiter.assign(1, delimiter);
    mDelimiterEscape = escape;
}

// Restores the default ',' delimiter and "##" escape as well as clearing the line and the
// counters.
void istream_base::reset_state()
{
    mLine.clear();
    mPosition = 0;
    mDelimiter = kDefaultDelimiter;
    mDelimiterEscape = kDefaultDelimiterEscape;
    mLineNumber = 0;
    mTokenNumber = 0;
    mToken.clear();
}

// An empty line reports false without advancing the line count, so a loop over read_line stops
// there.
bool istream_base::accept_line()
{
    mPosition = 0;
    if (mLine.empty()) {
        return false;
    }
    ++mLineNumber;
    mTokenNumber = 0;
    return true;
}

// The token ends at a delimiter outside a quoted stretch, or at CR or LF even inside one. Quote
// chars are kept in the token and stripped by unescape. A doubled quote inside a stretch becomes
// one. Example: for the line a,"b,c",d the tokens are a, then b,c, then d.
std::string istream_base::next_token()
{
    mToken.clear();
    bool quoted = false;
    bool ended = false;
    while (mPosition < mLine.size()) {
        const char ch = mLine[mPosition];
        if (quoted && ch == kQuoteChar) {
            if (mPosition + 1 < mLine.size() && mLine[mPosition + 1] == kQuoteChar) {
                mToken += kQuoteChar;
                mPosition += 2;
                continue;
            }
            quoted = false;
        } else if (!quoted && ch == kQuoteChar) {
            // Only a quote that opens a token starts a quoted stretch; elsewhere it is plain text.
            quoted = mPosition == 0 || is_delimiter(mLine[mPosition - 1]);
        }
        ++mPosition;
        if ((!quoted && is_delimiter(ch)) || ch == '\r' || ch == '\n') {
            ended = true;
            break;
        }
        mToken += ch;
    }
    // Running off the end of the line clears it, so every later call returns an empty token and
    // rest_of_line returns empty.
    if (!ended) {
        mLine.clear();
    }
    ++mTokenNumber;
    // The unescaped token is stored so a conversion error can report it.
    mToken = unescape(std::move(mToken));
    return mToken;
}

// The order is delimiter escape, then the outer quotes, then the newline and quote escapes. With
// the defaults, "a##b" becomes "a,b", and a lone quote becomes an empty token.
std::string istream_base::unescape(std::string token) const
{
    if (!mDelimiterEscape.empty()) {
        token = replace_all(std::move(token), mDelimiterEscape, mDelimiter);
    }
    if (!token.empty() && token.front() == kQuoteChar && token.back() == kQuoteChar) {
        token = token.size() == 1 ? std::string() : token.substr(1, token.size() - 2);
    }
    token = replace_all(std::move(token), kNewlineEscape, "\n");
    return replace_all(std::move(token), kQuoteEscape, std::string_view(&kQuoteChar, 1));
}

std::string istream_base::rest_of_line() const
{
    return mPosition < mLine.size() ? mLine.substr(mPosition) : std::string();
}

// Every quote char toggles the quoted state here, so a doubled quote leaves it unchanged.
std::size_t istream_base::count_delimiters() const
{
    std::size_t count = 0;
    bool quoted = false;
    for (char ch : mLine) {
        if (ch == kQuoteChar) {
            quoted = !quoted;
        } else if (!quoted && is_delimiter(ch)) {
            ++count;
        }
    }
    return count;
}

void istream_base::throw_conversion_error(std::string_view signature) const
{
    std::string message = "csv::istream_base conversion error at line no.:";
    message += std::to_string(mLineNumber);
    message += ", filename:, token position:";
    message += std::to_string(mTokenNumber);
    message += ", token:";
    message += mToken;
    message += ", function:";
    message += signature;
    throw std::runtime_error(message);
}

void file_istream::reset_reader()
{
    // Resetting the pointer closes any file that was open.
    mFile.reset();
    reset_state();
    mBuffer.clear();
    mBufferPos = 0;
    mHasByteOrderMark = false;
    mFirstLineDone = false;
}

void file_istream::assign(std::string bytes)
{
    reset_reader();
    // No file is set, so at_end reports the end once this buffer is consumed.
    mHasByteOrderMark = bytes.starts_with(kByteOrderMark);
    mBuffer.assign(bytes.begin(), bytes.end());
}

bool file_istream::open(const std::filesystem::path& path)
{
    reset_reader();
    mFile.reset(std::fopen(path.c_str(), "rb"));
    if (!mFile) {
        return false;
    }
    // The first three bytes are only peeked to detect the byte-order mark, then rewound. The mark
    // still reaches the first line and is removed there. A file shorter than three bytes never has
    // one.
    char head[3] = {};
    mHasByteOrderMark = std::fread(head, 1, sizeof head, mFile.get()) == sizeof head
        && std::string_view(head, sizeof head) == kByteOrderMark;
    std::rewind(mFile.get());
    return true;
}

bool file_istream::at_end()
{
    if (mBufferPos < mBuffer.size()) {
        return false;
    }
    if (!mFile) {
        return true;
    }
    // The buffer is grown to a full block and then shrunk to the count actually read. A read that
    // returns nothing, including on a read error, counts as the end.
    mBuffer.resize(kReadBlockSize);
    mBuffer.resize(std::fread(mBuffer.data(), 1, kReadBlockSize, mFile.get()));
    mBufferPos = 0;
    return mBuffer.empty();
}

int file_istream::next_byte()
{
    if (at_end()) {
        return EOF;
    }
    // The cast keeps bytes of 0x80 and above positive, so none of them equals EOF.
    return static_cast<unsigned char>(mBuffer[mBufferPos++]);
}

bool file_istream::read_line()
{
    mLine.clear();
    if (at_end()) {
        return false;
    }
    // CR is dropped anywhere in the line, not only before LF. A last line without LF is still
    // returned.
    for (int byte = next_byte(); byte != EOF && byte != '\n' && byte != 0xFF; byte = next_byte()) {
        if (byte != '\r') {
            mLine += static_cast<char>(byte);
        }
    }
    // The mark is stripped only from the very first line, and only when it was detected at open or
    // assign.
    if (!mFirstLineDone) {
        mFirstLineDone = true;
        if (mHasByteOrderMark && mLine.starts_with(kByteOrderMark)) {
            mLine.erase(0, kByteOrderMark.size());
        }
    }
    return accept_line();
}

istringstream::istringstream(std::string text)
{
    set_text(std::move(text));
}

void istringstream::set_text(std::string text)
{
    reset_state();
    mText = std::move(text);
    mIndex = 0;
}

bool istringstream::read_line()
{
    mLine.clear();
    if (mIndex >= mText.size()) {
        return false;
    }
    // Each pass takes one char, dropping CR and LF, then stops after consuming a following LF or
    // at the end of the text. For "a\r\nb", the first line is "a" and the second is "b".
    while (true) {
        const char ch = mText[mIndex++];
        if (ch != '\r' && ch != '\n') {
            mLine += ch;
        }
        if (mIndex < mText.size() && mText[mIndex] == '\n') {
            ++mIndex;
            break;
        }
        if (mIndex >= mText.size()) {
            break;
        }
    }
    return accept_line();
}

istringstream& operator>>(istringstream& in, std::string& value)
{
    value = in.next_token();
    return in;
}

// On a failed parse the target keeps its old value and a runtime_error carrying the line number,
// token position, token and signature is thrown.
template <typename T, typename Parse>
istringstream& istringstream::extract(T& value, Parse parse, std::string_view signature)
{
    const auto parsed = parse(next_token());
    if (!parsed) {
        throw_conversion_error(signature);
    }
    value = *parsed;
    return *this;
}

istringstream& operator>>(istringstream& in, int& value)
{
    return in.extract(value, parse_int,
        "class capi::csv::istringstream &__cdecl operator >><int>(class capi::csv::istringstream &,int &)");
}

istringstream& operator>>(istringstream& in, unsigned int& value)
{
    return in.extract(value, parse_uint,
        "class capi::csv::istringstream &__cdecl operator >><unsigned int>(class capi::csv::istringstream &,"
        "unsigned int &)");
}

istringstream& operator>>(istringstream& in, float& value)
{
    return in.extract(value, parse_float,
        "class capi::csv::istringstream &__cdecl operator >><float>(class capi::csv::istringstream &,float &)");
}

// If fopen fails, mFile stays null, every write does nothing and close returns false.
file_ostream::file_ostream(const std::filesystem::path& path) : mFile(std::fopen(path.c_str(), "wb"))
{
}

void file_ostream::set_delimiter(char delimiter, std::string_view escape)
{
    mDelimiter.assign(1, delimiter);
    mDelimiterEscape = escape;
}

void file_ostream::flush()
{
    // mFailed is sticky: one failed flush or write makes close report failure.
    if (mFile && std::fflush(mFile.get()) != 0) {
        mFailed = true;
    }
}

bool file_ostream::close()
{
    if (!mFile) {
        return false;
    }
    flush();
    // release hands the FILE to fclose, so the deleter cannot close it a second time, and a later
    // close returns false.
    const bool closed = std::fclose(mFile.release()) == 0;
    return closed && !mFailed;
}

void file_ostream::write_raw(std::string_view bytes)
{
    if (mFile && std::fwrite(bytes.data(), 1, bytes.size(), mFile.get()) != bytes.size()) {
        mFailed = true;
    }
}

void file_ostream::begin_item()
{
    // The delimiter goes before every item except the first one on a line. mAfterNewline starts
    // true for that reason.
    if (!mAfterNewline && !mDelimiter.empty()) {
        write_raw(std::string_view(mDelimiter).substr(0, 1));
    }
    mAfterNewline = false;
}

file_ostream& file_ostream::operator<<(std::string_view text)
{
    begin_item();
    std::string item(text);
    if (!mDelimiterEscape.empty()) {
        item = replace_all(std::move(item), mDelimiter, mDelimiterEscape);
    }
    item = replace_all(std::move(item), "\n", kNewlineEscape);
    // Quoting is used only when a delimiter survives escaping, which happens when the escape is
    // empty. With no escape, x"y,z is written as "x&quot;y,z", and next_token and unescape read
    // that back as x"y,z.
    if (mDelimiter.empty() || item.find(mDelimiter) == std::string::npos) {
        write_raw(item);
        return *this;
    }
    item = replace_all(std::move(item), std::string_view(&kQuoteChar, 1), kQuoteEscape);
    write_raw(std::string(1, kQuoteChar) + item + kQuoteChar);
    return *this;
}

void file_ostream::write_number(std::string text)
{
    begin_item();
    // This matters when the delimiter is a char that appears in numbers, such as '.' or '-'.
    if (!mDelimiterEscape.empty()) {
        text = replace_all(std::move(text), mDelimiter, mDelimiterEscape);
    }
    write_raw(text);
}

file_ostream& file_ostream::operator<<(int value)
{
    write_number(std::to_string(value));
    return *this;
}

file_ostream& file_ostream::operator<<(unsigned int value)
{
    write_number(std::to_string(value));
    return *this;
}

file_ostream& file_ostream::operator<<(float value)
{
    write_number(format_float(value));
    return *this;
}

file_ostream& file_ostream::operator<<(char ch)
{
    if (ch != '\n') {
        return *this << std::string_view(&ch, 1);
    }
    // After a line feed the next item is written without a leading delimiter.
    write_raw("\r\n");
    mAfterNewline = true;
    return *this;
}

file_ostream& file_ostream::operator<<(const separator& sep)
{
    // Affects only the items that follow and does not start a new line.
    set_delimiter(sep.delimiter, sep.escape);
    return *this;
}

} // namespace capi::csv
