/*
 * Reads an ASCII DXF from a file or from bytes in memory and gives either a drawing or a status
 * with a message. The bytes are first looked at for other known formats, then one pass over the
 * group codes fills a Source section by section, and ExpandSource turns that into the drawing. The
 * group reader is shared with the entity parser, and the handlers keep to one convention: whoever
 * meets the "0" group that begins the next item pushes it back. Faults travel as exceptions up to
 * ReadDxf, which turns them into a status.
 */
#include "simhost/dxfreader/DxfReader.h"

#include "simhost/dxfreader/BlockExpansion.h"
#include "simhost/dxfreader/DxfSource.h"
#include "simhost/dxfreader/EntityParser.h"
#include "simhost/dxfreader/GroupReader.h"
#include "simhost/dxfreader/TextDecoding.h"

#include <cstdio>
#include <memory>
#include <new>
#include <optional>

namespace dxfreader {
namespace {

constexpr long kFirstUtf8Release = 1021;  // AC1021: R2007
// Used before a HEADER is read, when it names no code page and when the named one is not known.
// ForCodePage must know it, since its result is dereferenced unchecked.
constexpr unsigned kFallbackCodePage = 1252;

// Tells a file of another kind from a DXF with a fault in it. Its messages lack the file name,
// which ReadDxf puts in front.
class NotAsciiDxf : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What the file is when it is no ASCII DXF; empty when it may be one.
std::string RefusalOf(std::string_view bytes) {
    if (StartsWith(bytes, "AutoCAD Binary DXF")) return "a binary DXF file; only ASCII DXF files are read";
    // A DWG begins with its release: AC1012 .. AC1032, or AC1.40, AC2.10 and such.
    if (bytes.size() >= 6 && StartsWith(bytes, "AC") && IsDigit(bytes[2]) &&
        (IsDigit(bytes[3]) || bytes[3] == '.') && IsDigit(bytes[4]) && IsDigit(bytes[5])) {
        return "a DWG drawing (" + std::string(bytes.substr(0, 6)) +
               "), not a DXF file: save it as an ASCII DXF";
    }
    // Stands after the tests for named formats, so that a file they recognise gets its own message
    // and not this general one. A NUL beyond the first 4096 bytes is not noticed here.
    constexpr size_t kLookedAt = 4096;
    if (bytes.substr(0, kLookedAt).find('\0') != std::string_view::npos)
        return "not a DXF file: it holds binary data";
    return {};
}

// The release number of $ACADVER ("AC1021": 1021), 0 when it is of another form.
long ReleaseNumber(std::string_view version) {
    // Exactly four digits are left after "AC", so the number stays within 9999. The 0 for any
    // other form lies below kFirstUtf8Release and leads ChooseDecoder to the code page.
    if (version.size() != 6 || !StartsWith(version, "AC")) return 0;
    long number = 0;
    for (char c : version.substr(2)) {
        if (!IsDigit(c)) return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Fills the Source it is given, in one pass. Names are held as views while further groups are
// read, so group values must refer to the file's text, which has to outlive this object.
class SectionReader {
public:
    SectionReader(std::string_view text, const std::string& fileName, Source& source)
        : reader_(text, fileName),
          source_(source),
          entities_(reader_, source, *TextDecoder::ForCodePage(kFallbackCodePage)) {}

    void Run() {
        Group group;
        bool first = true;
        bool ended = false;
        for (;;) {
            if (first) {
                // A fault in the very first group means the file is no DXF at all. The same
                // DxfError from a later group is not caught here and makes the file a broken DXF.
                try {
                    if (!reader_.Next(group)) throw NotAsciiDxf("not a DXF file: it is empty");
                } catch (const DxfError&) {
                    throw NotAsciiDxf("not a DXF file: it does not begin with a group code");
                }
                if (group.code != 0 || Trimmed(group.value) != "SECTION") {
                    throw NotAsciiDxf("not a DXF file: it does not begin with a SECTION");
                }
                first = false;
            } else if (!reader_.Next(group)) {
                break;
            }
            const std::string_view name = Trimmed(group.value);
            if (group.code == 0 && name == "EOF") {
                ended = true;
                break;
            }
            if (group.code != 0 || name != "SECTION") Unexpected(group, "SECTION or EOF");
            const Group section = reader_.Expect("after SECTION, before the section's name");
            if (section.code != 2) Unexpected(section, "the section's name (group 2)");
            const std::string_view sectionName = Trimmed(section.value);
            if (sectionName == "HEADER") {
                Header();
            } else if (sectionName == "TABLES") {
                Tables();
            } else if (sectionName == "BLOCKS") {
                Blocks();
            } else if (sectionName == "ENTITIES") {
                Entities();
            } else {
                PassOverSection(sectionName);
            }
        }
        // Reached without EOF when the text ends between two sections: what was read is complete,
        // so a warning is enough.
        if (!ended) source_.warnings.push_back(reader_.FileName() + ": the file ends without EOF");
        if (source_.paperSpaceEntities > 0) {
            source_.warnings.push_back(
                std::to_string(source_.paperSpaceEntities) +
                " entities of the paper space not drawn (a DXF written back keeps them)");
        }
    }

private:
    // Must not return: the callers go on to use the group as the one they expected.
    [[noreturn]] void Unexpected(const Group& group, const std::string& expected) {
        reader_.Fail(group.line, expected + " expected, found group " + std::to_string(group.code) + " " +
                                     Quoted(group.value));
    }

    // The groups up to the next "0".
    void PassOverGroups() {
        Group group;
        while (reader_.Next(group)) {
            if (group.code == 0) {
                // The "0" belongs to the next entry, whose reader expects to find it first. At the
                // end of the text there is nothing to push back.
                reader_.PushBack();
                return;
            }
        }
    }

    // Needs the reader to stand at a "0" group, so whatever read the item before must have taken
    // all of its other groups.
    Group NextEntity(const std::string& where) {
        const Group group = reader_.Expect(("inside " + where).c_str());
        if (group.code != 0) Unexpected(group, "an entity (group 0)");
        return group;
    }

    void Header() {
        std::string_view variable;
        std::string_view codePageName;
        bool strayEndSeen = false;
        for (;;) {
            const Group group = reader_.Expect("inside the HEADER section");
            if (group.code == 0) {
                if (Trimmed(group.value) != "ENDSEC") Unexpected(group, "ENDSEC");
                // The group after ENDSEC decides whether the section is over. Between sections a
                // "0" must follow, so a 9 can only be another header variable.
                Group next;
                if (reader_.Next(next)) {
                    if (next.code == 9) {
                        // Written so by old versions of one DXF library; the header goes on.
                        if (!strayEndSeen) {
                            source_.warnings.push_back(reader_.FileName() + ":" + std::to_string(group.line) +
                                                       ": an ENDSEC inside the HEADER section, passed over");
                        }
                        strayEndSeen = true;
                        // The 9 has been taken already, so its name is noted here; otherwise the
                        // values that follow would be put down to the variable before the ENDSEC.
                        variable = Trimmed(next.value);
                        continue;
                    }
                    reader_.PushBack();
                }
                break;
            }
            if (group.code == 9) {
                variable = Trimmed(group.value);
            } else if (variable == "$ACADVER" && group.code == 1) {
                source_.version = std::string(Trimmed(group.value));
            } else if (variable == "$DWGCODEPAGE" && group.code == 3) {
                codePageName = Trimmed(group.value);
            }
        }
        // Chosen after the loop because the choice needs both variables, and they may stand in
        // either order.
        ChooseDecoder(codePageName);
    }

    void ChooseDecoder(std::string_view codePageName) {
        // From this release on the texts are UTF-8 and a $DWGCODEPAGE is ignored: AC1021 gives
        // 1021 and ends here, AC1015 goes on to the code page.
        if (ReleaseNumber(source_.version) >= kFirstUtf8Release) {
            source_.codePage = 0;
            entities_.SetDecoder(TextDecoder::Utf8());
            return;
        }
        std::optional<TextDecoder> decoder;
        if (codePageName.empty()) {
            decoder = TextDecoder::ForCodePage(kFallbackCodePage);
        } else {
            const std::optional<unsigned> number = CodePageOfName(codePageName);
            if (number) decoder = TextDecoder::ForCodePage(*number);
            // Empty in two cases: the name is unknown, or it has a number for which there is no
            // decoder. Both warn, whereas a header without a code page falls back silently.
            if (!decoder) {
                source_.warnings.push_back(reader_.FileName() + ": the code page " + Printable(codePageName) +
                                           " is not known: its texts are read as code page 1252");
                decoder = TextDecoder::ForCodePage(kFallbackCodePage);
            }
        }
        // Asked of the decoder and not taken from the name, so that it is the page really used,
        // also after a fallback.
        source_.codePage = decoder->CodePage();
        entities_.SetDecoder(*decoder);
    }

    void Tables() {
        for (;;) {
            const Group group = NextEntity("the TABLES section");
            const std::string_view name = Trimmed(group.value);
            if (name == "ENDSEC") return;
            if (name != "TABLE") Unexpected(group, "TABLE or ENDSEC");
            std::string_view table;
            Group head;
            // Reads the table's own groups up to its first entry; the "0" that ends the loop is
            // pushed back for the entry loop.
            while (reader_.Next(head) && head.code != 0) {
                if (head.code == 2) table = Trimmed(head.value);
            }
            reader_.PushBack();
            for (;;) {
                const Group entry = NextEntity("the " + Printable(table) + " table");
                const std::string_view type = Trimmed(entry.value);
                if (type == "ENDTAB") {
                    PassOverGroups();
                    break;
                }
                if (type == "ENDSEC") {  // a table without its ENDTAB
                    // Pushed back so that the outer loop meets the ENDSEC and ends the section.
                    reader_.PushBack();
                    break;
                }
                if (table == "LAYER" && type == "LAYER") {
                    LayerEntry();
                } else {
                    PassOverGroups();
                }
            }
        }
    }

    // Takes the groups of one layer in any order, so the name and colour are applied once the next
    // "0" is met.
    void LayerEntry() {
        std::string_view name;
        long colour = 7;
        Group group;
        while (reader_.Next(group)) {
            if (group.code == 0) {
                reader_.PushBack();
                break;
            }
            if (group.code == 2) name = Trimmed(group.value);
            if (group.code == 62) colour = reader_.Integer(group);
        }
        if (colour < 0) colour = -colour;  // a layer that is off
        const int layer = entities_.LayerOf(name);
        // Colours outside 1..255 become 7: -3 was turned into 3 above and is kept, while 0 and 256
        // both give 7.
        source_.layers[static_cast<size_t>(layer)].colour =
            colour >= 1 && colour <= 255 ? static_cast<int>(colour) : 7;
    }

    void Blocks() {
        constexpr long kExternalReference = 4;
        for (;;) {
            const Group group = NextEntity("the BLOCKS section");
            const std::string_view type = Trimmed(group.value);
            if (type == "ENDSEC") return;
            if (type != "BLOCK") Unexpected(group, "BLOCK or ENDSEC");
            Block block;
            std::string_view name;
            Group head;
            while (reader_.Next(head) && head.code != 0) {
                if (head.code == 2) name = Trimmed(head.value);
                if (head.code == 10) block.base.x = reader_.Number(head);
                if (head.code == 20) block.base.y = reader_.Number(head);
                // The flags are a sum of bits, so one bit is tested: 6 (4 + 2) marks an external
                // reference, 2 does not.
                if (head.code == 70) block.external = (reader_.Integer(head) & kExternalReference) != 0;
            }
            reader_.PushBack();
            block.name = std::string(name);
            const std::string where = "block " + Quoted(block.name);
            for (;;) {
                const Group entity = NextEntity(where);
                const std::string_view entityType = Trimmed(entity.value);
                if (entityType == "ENDBLK") {
                    PassOverGroups();
                    break;
                }
                // Either one here means that the ENDBLK is missing. Unlike a table without its
                // ENDTAB this is a fault, and the file is refused.
                if (entityType == "BLOCK" || entityType == "ENDSEC") Unexpected(entity, "ENDBLK of " + where);
                entities_.Parse(entity, false, block.entities);
            }
            // Keyed in upper case, so "Door" and "DOOR" are one block. The test comes after the
            // entities are parsed because a repeated block has to be read to its end even though
            // it is then dropped.
            std::string key = UpperCase(name);
            if (source_.blockByKey.count(key) != 0) {
                source_.warnings.push_back(reader_.FileName() + ":" + std::to_string(group.line) + ": " +
                                           where + " is defined again: the first definition is kept");
                continue;
            }
            // The size before the push is the index the block is about to get, so this line must
            // come before push_back.
            source_.blockByKey.emplace(std::move(key), static_cast<int>(source_.blocks.size()));
            source_.blocks.push_back(std::move(block));
        }
    }

    void Entities() {
        for (;;) {
            const Group group = NextEntity("the ENTITIES section");
            if (Trimmed(group.value) == "ENDSEC") return;
            entities_.Parse(group, true, source_.modelSpace);
        }
    }

    void PassOverSection(std::string_view name) {
        const std::string where = "the " + Printable(name) + " section";
        for (;;) {
            const Group group = reader_.Expect(("inside " + where).c_str());
            // Both code and value are tested: a text that reads ENDSEC under another group code
            // does not end the section.
            if (group.code == 0 && Trimmed(group.value) == "ENDSEC") return;
        }
    }

    // Members are initialised in this order. The parser is constructed with the reader, so reader_
    // must stay above entities_.
    GroupReader reader_;
    Source& source_;
    EntityParser entities_;
};

ReadResult Failure(ReadStatus status, std::string message) {
    ReadResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

ReadResult TooLarge(const std::string& fileName) {
    // The shift turns bytes into MiB: 1048576 >> 20 is 1.
    return Failure(ReadStatus::Broken, fileName + ": larger than " + std::to_string(kMaxFileBytes >> 20) +
                                           " MiB, more than the reader takes");
}

}  // namespace

ReadResult ReadDxf(std::string_view bytes, const std::string& fileName, const ReadLimits& limits) {
    if (bytes.size() > kMaxFileBytes) return TooLarge(fileName);
    try {
        const std::string refusal = RefusalOf(bytes);
        if (!refusal.empty()) return Failure(ReadStatus::NotAsciiDxf, fileName + ": " + refusal);
        // Must go before the groups are read, as the first line has to be a group code. Only the
        // view is shortened; the caller's bytes stay as they are.
        if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);  // a UTF-8 byte order mark
        Source source;
        SectionReader(bytes, fileName, source).Run();
        // The status is not set on this path, so ReadResult's default has to be the one for
        // success.
        ReadResult result;
        DxfDrawing& drawing = result.drawing;
        ExpandSource(source, limits, fileName, drawing);
        drawing.version = source.version;
        drawing.codePage = source.codePage;
        // Moved only after ExpandSource, which is given the whole source.
        drawing.layers = std::move(source.layers);
        // Put in front of the warnings ExpandSource has added, so they come in the order of the
        // work: reading first, then expansion.
        drawing.warnings.insert(drawing.warnings.begin(), source.warnings.begin(), source.warnings.end());
        return result;
    } catch (const NotAsciiDxf& refusal) {
        return Failure(ReadStatus::NotAsciiDxf, fileName + ": " + refusal.what());
    } catch (const DxfError& fault) {
        return Failure(ReadStatus::Broken, fault.what());
    } catch (const std::bad_alloc&) {
        return Failure(ReadStatus::Broken, fileName + ": not enough memory to read it");
    } catch (const std::exception& other) {
        // Must stay the last handler: NotAsciiDxf and bad_alloc derive from std::exception too,
        // and the first handler that fits is taken.
        return Failure(ReadStatus::Broken, fileName + ": " + other.what());
    }
}

ReadResult ReadDxfFile(const std::string& path, const ReadLimits& limits) {
    std::string bytes;
    try {
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                                   std::fclose);
        // For a null pointer unique_ptr does not call fclose, so returning here is enough.
        if (!file) return Failure(ReadStatus::Unreadable, path + ": cannot be opened");
        // One allocation for a file whose size is known; the reading below still stops at the limit.
        if (std::fseek(file.get(), 0, SEEK_END) == 0) {
            const long size = std::ftell(file.get());
            // ftell gives -1 on failure; then nothing is reserved and the buffer grows as it is
            // filled.
            if (size > 0 && static_cast<unsigned long>(size) <= kMaxFileBytes)
                bytes.reserve(static_cast<size_t>(size));
            // Besides going back to the start, this clears the stream's error flag, so that ferror
            // below speaks of the reading alone.
            std::rewind(file.get());
        }
        char buffer[1 << 16];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
            // Tested before the append, so the buffer stays within the limit even when the size
            // was unknown or the file has grown since.
            if (bytes.size() + got > kMaxFileBytes) return TooLarge(path);
            bytes.append(buffer, got);
        }
        // fread gives 0 both at the end and on an error; without this test a half-read file would
        // pass for a whole one.
        if (std::ferror(file.get())) return Failure(ReadStatus::Unreadable, path + ": cannot be read");
    } catch (const std::bad_alloc&) {
        return Failure(ReadStatus::Unreadable, path + ": not enough memory to read it");
    }
    // The file is closed by now, its owner having gone with the block above. ReadDxf has handlers
    // of its own, so the call needs none here.
    return ReadDxf(bytes, path, limits);
}

std::vector<std::string> WarningLines(const DxfDrawing& drawing) {
    std::vector<std::string> lines;
    if (!drawing.skipped.empty()) {
        std::string line = "left out:";
        for (size_t i = 0; i < drawing.skipped.size(); ++i) {
            // Joins all the types into one line, as in "left out: 3 IMAGE, 1 WIPEOUT", which comes
            // before the other warnings.
            line += (i == 0 ? " " : ", ") + std::to_string(drawing.skipped[i].second) + " " +
                    drawing.skipped[i].first;
        }
        lines.push_back(line);
    }
    lines.insert(lines.end(), drawing.warnings.begin(), drawing.warnings.end());
    return lines;
}

}  // namespace dxfreader
