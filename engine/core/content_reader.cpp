/*
 * Turns the text of a YAML content file into a checked node tree, and the nodes of that tree into
 * typed values. Open tests the path, reads the bytes and hands them to Parse, which checks the
 * encoding, looks for a second document, loads the tree and walks it for size, depth and repeated
 * keys. The value readers work on the tree that passed, so they can recurse and look up keys
 * without repeating those checks. Problems are recorded in FailAt, which keeps the first one and
 * returns false, so a failure can be passed straight up the call chain.
 */
#include "engine/core/content_reader.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

#include <yaml-cpp/eventhandler.h>

namespace lk {

namespace {

// A document may use aliases to share parts, but never to expand far beyond what its text
// spells out: a 600-byte file of nested aliases would otherwise stand for millions of nodes.
constexpr size_t kNodeBudgetBase = 4096;
// A 600-byte file may expand to 4096 + 16 * 600 = 13696 nodes; the fixed base leaves room for
// small files that share parts heavily.
constexpr size_t kNodesPerByte = 16;
// No content nests anywhere near this; an alias inside its own anchor nests for ever, and every
// reader walks the tree by recursion.
constexpr int kMaxDepth = 256;

// The offset of the first byte that does not belong to a well-formed UTF-8 sequence, or npos.
size_t FirstInvalidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length. A stray continuation byte such
        // as 0x80 matches no pattern and gets 0, which is refused, as is a sequence cut off by the
        // end of the text.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return i;
        // The shift leaves only the payload bits of the lead byte: 0x1f for two bytes, 0x0f for
        // three, 0x07 for four.
        unsigned codePoint = length == 1 ? c : c & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 0x2)
                return i;
            codePoint = (codePoint << 6) | (next & 0x3f);
        }
        // Indexed by sequence length: the lowest code point that needs that many bytes. The bytes
        // C0 80 decode to 0, which is below 0x80, so they are refused.
        static constexpr unsigned kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length] || codePoint > 0x10ffff ||
            (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return i;  // an overlong form or a surrogate: not a character
        i += length;
    }
    return std::string_view::npos;
}

int LineAtOffset(std::string_view text, size_t offset) {
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(offset), '\n'));
}

// Levenshtein distance ignoring case, in one row of the usual table. After pass i, row[j] is the
// cost of turning the first i characters of a into the first j of b, so the last cell is the
// answer.
size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // The cell is about to be overwritten, but the next column still needs its old value
            // as the diagonal.
            const size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

template <class Names>
std::string DidYouMeanIn(std::string_view name, const Names& known) {
    std::string_view closest;
    // The limit grows with the name: 5 letters allow a distance of up to 2, 12 letters up to 4.
    // The test below is strict, so on a tie the earlier candidate wins.
    size_t best = std::max<size_t>(2, name.size() / 3) + 1;  // farther than that is no typo
    for (const auto& candidate : known)
        if (const size_t distance = EditDistance(name, candidate); distance < best)
            best = distance, closest = candidate;
    return closest.empty() ? std::string() : "; did you mean '" + std::string(closest) + "'?";
}

template <class Names>
std::string KnownList(const Names& known) {
    std::string list;
    for (const auto& name : known)
        list += (list.empty() ? "" : ", ") + std::string(name);
    return list.empty() ? "none" : list;
}

// Notes where the second document starts, if there is one, and nothing else.
class DocumentStarts : public YAML::EventHandler {
public:
    int count = 0;
    int secondLine = 0;
    void OnDocumentStart(const YAML::Mark& mark) override {
        // Marks count lines from 0, reports from 1.
        if (++count == 2)
            secondLine = mark.line + 1;
    }
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
    void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
    void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t, const std::string&) override {}
    void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {}
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                    YAML::EmitterStyle::value) override {}
    void OnMapEnd() override {}
};

// The line where a second document starts, or 0. Asks the parser for two documents at most:
// yaml-cpp's own LoadAll can go on finding empty documents in some broken text for ever.
int SecondDocumentLine(std::string_view text) {
    // The parser reads from the stream while it works, so the stream has to outlive it. Broken
    // syntax throws from here and is caught in Parse.
    std::istringstream stream{std::string(text)};
    YAML::Parser parser(stream);
    DocumentStarts starts;
    if (!parser.HandleNextDocument(starts) || !parser.HandleNextDocument(starts))
        return 0;
    // Never below 1, because 0 would tell the caller that there is no second document, even if the
    // mark carried no position.
    return std::max(starts.secondLine, 1);
}

// Walks the tree once, as every reader will, with aliases expanded and `budget` nodes at most.
class DocumentCheck {
public:
    DocumentCheck(ContentReader& reader, size_t budget) : reader_(reader), budget_(budget) {}

    // Depth-first, stopping at the first failure. An aliased node is visited and charged again at
    // each place it is used, which is what makes the budget measure the expanded size.
    bool Visit(const YAML::Node& node, int depth = 0) {
        // Tested before the decrement, so a budget of N admits exactly N nodes and node N + 1
        // fails.
        if (budget_-- == 0)
            return reader_.Fail(node, "the document expands to too many nodes (aliases nested too deep?)");
        // The root has depth 0, so depth 256 still passes and 257 fails. This ends the walk
        // through a self-referring alias before the recursion exhausts the stack.
        if (depth > kMaxDepth)
            return reader_.Fail(node, Format("the document nests more than {0} levels deep (an alias inside "
                                             "itself?)",
                                             kMaxDepth));
        if (node.IsSequence()) {
            for (const YAML::Node& item : node)
                if (!Visit(item, depth + 1))
                    return false;
        } else if (node.IsMap()) {
            return VisitMap(node, depth);
        }
        return true;
    }

private:
    bool VisitMap(const YAML::Node& map, int depth) {
        // Keys are collected with their lines and compared as scalar text after the values have
        // been visited, so a problem inside a value is reported before a repeated key of this map.
        std::vector<std::pair<std::string, int>> keys;
        for (const auto& entry : map) {
            if (!entry.first.IsScalar())
                return reader_.Fail(entry.first, "a key must be a plain name, not a list or a map");
            keys.emplace_back(entry.first.Scalar(), ContentReader::LineOf(entry.first));
            if (!Visit(entry.second, depth + 1))
                return false;
        }
        // Sorting puts equal keys side by side, so one pass over neighbours finds repeats without
        // comparing every pair.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 1; i < keys.size(); ++i)
            if (keys[i].first == keys[i - 1].first)
                return reader_.FailAt(std::max(keys[i].second, keys[i - 1].second),
                                      Format("'{0}' appears twice in one map (also at line {1})",
                                             keys[i].first, std::min(keys[i].second, keys[i - 1].second)));
        return true;
    }

    ContentReader& reader_;
    size_t budget_;
};

}  // namespace

std::string DidYouMean(std::string_view name, std::span<const std::string> known) {
    return DidYouMeanIn(name, known);
}
std::string DidYouMean(std::string_view name, std::initializer_list<std::string_view> known) {
    return DidYouMeanIn(name, known);
}

std::string UnknownName(std::string_view what, std::string_view name, std::span<const std::string> known) {
    return Format("unknown {0} '{1}' (known: {2}){3}", what, name, KnownList(known), DidYouMean(name, known));
}
std::string UnknownName(std::string_view what, std::string_view name,
                        std::initializer_list<std::string_view> known) {
    return Format("unknown {0} '{1}' (known: {2}){3}", what, name, KnownList(known), DidYouMean(name, known));
}

std::string JoinNames(std::span<const std::string> names) {
    return KnownList(names);
}

bool ContentReader::Open(YAML::Node& root) {
    if (std::string problem = ContentFileProblem(file_); !problem.empty())
        return FailAt(0, problem);
    std::ifstream in(file_, std::ios::binary);
    if (!in)
        return FailAt(0, "cannot open the file");
    // Binary mode and a whole read keep the bytes as they are on disk, so the size used for the
    // node budget is the true one.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return FailAt(0, "cannot read the file");
    return Parse(text, root);
}

bool ContentReader::Parse(std::string_view text, YAML::Node& root) {
    // Done before the parser sees the text, so that the error can name the line of the first bad
    // byte.
    if (const size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos)
        return FailAt(LineAtOffset(text, bad), "the text is not valid UTF-8");
    try {
        // YAML::Load builds the first document only, so without this check whatever follows a
        // second '---' would be dropped silently. Both calls can throw, hence the shared try
        // block.
        if (const int line = SecondDocumentLine(text); line > 0)
            return FailAt(line, "a second document ('---'): a content file holds one");
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        return FailAt(e.mark.line >= 0 ? e.mark.line + 1 : 0, e.msg);
    } catch (const std::exception& e) {
        return FailAt(0, std::string("cannot read the file: ") + e.what());
    }
    // The tree is already in root when this walk fails, so callers must go by the result and not
    // by whether root is filled.
    return DocumentCheck(*this, kNodeBudgetBase + kNodesPerByte * text.size()).Visit(root);
}

int ContentReader::LineOf(const YAML::Node& node) {
    return node.Mark().line >= 0 ? node.Mark().line + 1 : 0;
}

bool ContentReader::Fail(const YAML::Node& at, std::string_view message) {
    return FailAt(LineOf(at), message);
}

// Later problems are ignored, so the report names the first one met. Failed() looks at the
// message, so an error counts only if its message is not empty.
bool ContentReader::FailAt(int line, std::string_view message) {
    if (!Failed())
        error_ = {file_, line, std::string(message)};
    return false;
}

bool ContentReader::Map(const YAML::Node& node, std::string_view what,
                        std::initializer_list<std::string_view> allowed) {
    if (!node.IsMap())
        return Fail(node, std::string(what) + " must be a map");
    // Stops at the first key outside the allowed list; the error points at the key's own line, not
    // at the start of the map.
    for (const auto& entry : node) {
        const std::string& key = entry.first.Scalar();
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return Fail(entry.first, Format("unknown key '{0}' in {1} (valid: {2}){3}", key, what,
                                            KnownList(allowed), DidYouMean(key, allowed)));
    }
    return true;
}

bool ContentReader::Keys(const YAML::Node& node, std::string_view what,
                         std::initializer_list<std::string_view> allowed) {
    // IsDefined has to come first: looking up a missing key in a const node gives an invalid node,
    // and asking that for its type throws.
    return !node.IsDefined() || node.IsNull() || Map(node, what, allowed);
}

bool ContentReader::List(const YAML::Node& node, std::string_view what) {
    // The absent case is tested first for the same reason as in Keys.
    if (!node || node.IsNull() || node.IsSequence())
        return true;
    return Fail(node, std::string(what) + " must be a list");
}

bool ContentReader::ConvertNumber(const YAML::Node& node, double& out) {
    // YAML accepts .inf and .nan as numbers, so decoding alone is not enough; isfinite turns them
    // away.
    return node.IsScalar() && YAML::convert<double>::decode(node, out) && std::isfinite(out);
}

// An absent key succeeds and leaves the caller's default in place. A key written with no value is
// present but null, not a scalar, so it fails with the expected kind.
template <class T>
bool ContentReader::Scalar(const YAML::Node& map, const char* key, T& out, std::string_view expected) {
    const YAML::Node value = map[key];
    if (!value)
        return true;
    if (Convert(value, out))
        return true;
    return Fail(value, "'" + std::string(key) + "' takes " + std::string(expected));
}

bool ContentReader::Read(const YAML::Node& map, const char* key, float& out) {
    return Scalar(map, key, out, "a finite number");
}
bool ContentReader::Read(const YAML::Node& map, const char* key, int& out) {
    return Scalar(map, key, out, "a whole number");
}
bool ContentReader::Read(const YAML::Node& map, const char* key, bool& out) {
    return Scalar(map, key, out, "true or false");
}
bool ContentReader::Read(const YAML::Node& map, const char* key, std::string& out) {
    return Scalar(map, key, out, "text");
}

bool ContentReader::Require(const YAML::Node& map, const char* key, std::string& out) {
    if (!map[key])
        return Fail(map, "missing '" + std::string(key) + "'");
    // Read has already reported a value of the wrong kind; the second half adds the case of a text
    // that is present but empty.
    return Read(map, key, out) && (!out.empty() || Fail(map[key], "'" + std::string(key) + "' is empty"));
}

bool ContentReader::ReadChoice(const YAML::Node& map, const char* key,
                               std::initializer_list<std::string_view> names, int& out) {
    std::string text;
    if (!map[key])
        return true;
    if (!Read(map, key, text))
        return false;
    // The match is exact, including case, while the suggestion ignores case: 'Loop' against 'loop'
    // fails but is offered 'loop'.
    auto it = std::find(names.begin(), names.end(), text);
    if (it != names.end()) {
        out = int(it - names.begin());
        return true;
    }
    return Fail(map[key], Format("'{0}' takes one of {1}, not '{2}'{3}", key, KnownList(names), text,
                                 DidYouMean(text, names)));
}

namespace {
// Writes each number as it is converted, so a bad third entry leaves the first two already stored.
// Callers check the node's size first.
bool Numbers(const YAML::Node& node, float* out, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (!ContentReader::Convert(node[i], out[i]))
            return false;
    return true;
}
}  // namespace

bool ContentReader::Vector(const YAML::Node& node, Vec3& out) {
    // Filling through &out.x relies on x, y and z being consecutive floats.
    if (node.IsSequence() && node.size() == 3 && Numbers(node, &out.x, 3))
        return true;
    return Fail(node, "expected [x, y, z] (finite numbers)");
}

bool ContentReader::Rotation(const YAML::Node& node, Quat& out) {
    float v[4] = {0, 0, 0, 1};
    if (!node.IsSequence() || (node.size() != 3 && node.size() != 4) || !Numbers(node, v, node.size()))
        return Fail(node, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    // The file lists w last, but the constructor takes it first. Normalising lets content give
    // rounded or scaled values: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    out = node.size() == 3 ? QuatFromEuler({v[0], v[1], v[2]}) : glm::normalize(Quat(v[3], v[0], v[1], v[2]));
    return true;
}

bool ContentReader::Colour(const YAML::Node& node, Color& out) {
    constexpr std::string_view kExpected = "expected a colour as [r, g, b(, a)] or \"#rrggbb(aa)\"";
    if (node.IsScalar()) {
        const std::string& s = node.Scalar();
        unsigned value = 0;
        const char* end = s.data() + s.size();
        // Parsing stops at the first character that is not a hex digit, so reaching the end proves
        // that all six or eight digits were valid. Eight digits fill 32 bits and cannot overflow.
        const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                         std::from_chars(s.data() + 1, end, value, 16).ptr == end;
        if (!hex)
            return Fail(node, kExpected);
        // Six digits get an opaque alpha byte appended, so both forms unpack alike: #ff8000
        // becomes 0xff8000ff, which is 1, 0.502, 0, 1.
        if (s.size() == 7)
            value = (value << 8) | 0xff;
        out = {float((value >> 24) & 0xff) / 255, float((value >> 16) & 0xff) / 255,
               float((value >> 8) & 0xff) / 255, float(value & 0xff) / 255};
        return true;
    }
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    float v[4] = {1, 1, 1, 1};
    if (!node.IsSequence() || node.size() < 3 || node.size() > 4 || !Numbers(node, v, node.size()))
        return Fail(node, kExpected);
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

MessageArg ContentReader::Argument(const YAML::Node& node) {
    const std::string& text = node.Scalar();
    if (node.Tag() == "!")
        return text;  // quoted: text, even when it reads as a number
    if (text == "true" || text == "false")
        return text == "true";
    // The int is tried before the float, and each must use up the whole text: '3' is an int, '3.5'
    // stops at the point and becomes a float, '3px' stays text. A whole number too large for int,
    // such as 3000000000, falls through to float.
    int i = 0;
    const char* end = text.data() + text.size();
    if (auto [p, ec] = std::from_chars(text.data(), end, i); ec == std::errc() && p == end)
        return i;
    float f = 0;
    if (auto [p, ec] = std::from_chars(text.data(), end, f); ec == std::errc() && p == end)
        return f;
    return text;
}

}  // namespace lk
