#include "simhost/dxfmerge/DxfMerge.h"

#include "simhost/dxfmerge/DxfFileMap.h"
#include "simhost/dxfreader/Extents.h"
#include "simhost/dxfwriter/DxfCodePage.h"
#include "simhost/dxfwriter/DxfEntityGroups.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <utility>

namespace simhost {
namespace {

constexpr long kFirstSubclassRelease = 1012;     // R13
constexpr long kFirstLightweightRelease = 1014;  // R14
constexpr long kFirstUtf8Release = 1021;         // R2007

// The sections in their standard order, for one the file lacks.
constexpr const char* kSectionOrder[] = {"HEADER",   "CLASSES", "TABLES",         "BLOCKS",
                                         "ENTITIES", "OBJECTS", "THUMBNAILIMAGE", "ACDSDATA"};

size_t OrderOf(std::string_view section) {
    for (size_t i = 0; i < std::size(kSectionOrder); ++i) {
        if (section == kSectionOrder[i]) return i;
    }
    return std::size(kSectionOrder);
}

// A change to the file's bytes: `removed` bytes at `at` replaced by `text`.
struct Edit {
    size_t at = 0;
    size_t removed = 0;
    std::string text;
    bool value = false;  // a value replaced, as it is; else groups, put into the file's form
    bool lineEndFirst = false;
};

// The highest n of the file's blocks named *Dn, whatever the case.
uint64_t LastDimensionBlock(const DxfFileMap& map) {
    uint64_t last = 0;
    for (const std::string& name : map.blockNames) {
        if (name.size() < 3 || name[0] != '*' || (name[1] != 'D' && name[1] != 'd')) continue;
        uint64_t number = 0;
        const auto [end, error] = std::from_chars(name.data() + 2, name.data() + name.size(), number);
        if (error == std::errc() && end == name.data() + name.size()) last = std::max(last, number);
    }
    return last;
}

bool HasEntry(const FileTable* table, std::string_view name) {
    if (table == nullptr) return false;
    const std::string folded = FoldedName(name);
    return std::any_of(table->entries.begin(), table->entries.end(),
                       [&](const TableEntryName& entry) { return FoldedName(entry.name) == folded; });
}

uint64_t EntryHandle(const FileTable* table, std::string_view name) {
    if (table == nullptr) return 0;
    const std::string folded = FoldedName(name);
    for (const TableEntryName& entry : table->entries) {
        if (FoldedName(entry.name) == folded) return entry.handle;
    }
    return 0;
}

class Merger {
public:
    Merger(std::string_view file, const DxfFileMap& map, const CreatedEntities& created)
        : file_(file), map_(map), created_(created) {
        release_.subclasses = map.release >= kFirstSubclassRelease;
        release_.handles = map.handling;
        release_.lightweight = map.release >= kFirstLightweightRelease;
        // Above $HANDSEED too, which a file may give as the next free handle or as its last.
        nextHandle_ = std::max(map.handseedValue, map.largestHandle) + 1;
    }

    std::string Run() {
        if (created_.dimensions.empty() && created_.entities.empty()) return std::string(file_);
        Tables();
        Blocks();
        Entities();
        Header();
        return Applied();
    }

private:
    // Table entries the file lacks, each table's in one text.
    struct TableGain {
        std::string name;
        GroupWriter entries;
        size_t count = 0;
    };

    TableGain& Gain(const char* name) {
        for (TableGain& gain : gains_) {
            if (gain.name == name) return gain;
        }
        gains_.push_back({name, {}, 0});
        return gains_.back();
    }

    // The handle a new entry of the table is owned by: the table's, or that of the new
    // table that will hold it.
    uint64_t TableOwner(const char* name) {
        if (const FileTable* table = map_.Table(name)) return table->handle;
        auto found = newTables_.find(name);
        if (found == newTables_.end())
            found = newTables_.emplace(name, release_.handles ? nextHandle_++ : 0).first;
        return found->second;
    }

    // The solid line type as the file spells it; none when it has none (readers take it then).
    std::string ContinuousLinetype() const {
        if (const FileTable* linetypes = map_.Table("LTYPE")) {
            for (const TableEntryName& entry : linetypes->entries) {
                if (FoldedName(entry.name) == "continuous") return entry.name;
            }
        }
        return {};
    }

    std::vector<const DxfLayer*> LayersToAdd() const {
        std::set<std::string> named;
        for (const DxfDimension& dimension : created_.dimensions) {
            named.insert(FoldedName(dimension.layer));
            for (const DxfEntity& entity : dimension.block) named.insert(FoldedName(entity.layer));
        }
        for (const DxfEntity& entity : created_.entities) named.insert(FoldedName(entity.layer));
        std::vector<const DxfLayer*> layers;
        const FileTable* table = map_.Table("LAYER");
        for (const DxfLayer& layer : created_.layers) {
            if (named.erase(FoldedName(layer.name)) != 0 && !HasEntry(table, layer.name))
                layers.push_back(&layer);
        }
        return layers;
    }

    void Tables() {
        const FileTable* layerTable = map_.Table("LAYER");
        for (const DxfLayer* layer : LayersToAdd()) {
            TableGain& gain = Gain("LAYER");
            DxfEntityGroups groups(gain.entries, nextHandle_, release_);
            const uint64_t plotStyle = layerTable != nullptr ? layerTable->layerZeroPlotStyle : 0;
            groups.LayerEntry(TableOwner("LAYER"), *layer, plotStyle, ContinuousLinetype());
            ++gain.count;
        }
        const FileTable* styles = map_.Table("STYLE");
        uint64_t textStyle = EntryHandle(styles, kStyle);
        // The texts are the dimensions' values.
        if (!created_.dimensions.empty() && !HasEntry(styles, kStyle)) {
            TableGain& gain = Gain("STYLE");
            DxfEntityGroups groups(gain.entries, nextHandle_, release_);
            textStyle = groups.StyleEntry(TableOwner("STYLE"), created_.textHeight);
            ++gain.count;
        }
        if (!created_.dimensions.empty() && !HasEntry(map_.Table("DIMSTYLE"), kStyle)) {
            TableGain& gain = Gain("DIMSTYLE");
            DxfEntityGroups groups(gain.entries, nextHandle_, release_);
            groups.DimensionStyleEntry(TableOwner("DIMSTYLE"), created_.textHeight, textStyle);
            ++gain.count;
        }
        uint64_t number = LastDimensionBlock(map_);
        for (size_t i = 0; i < created_.dimensions.size(); ++i) {
            blockNames_.push_back(DimensionBlockName(++number));
            if (!release_.subclasses) continue;
            TableGain& gain = Gain("BLOCK_RECORD");
            DxfEntityGroups groups(gain.entries, nextHandle_, release_);
            blockRecords_.push_back(groups.BlockRecordEntry(TableOwner("BLOCK_RECORD"), blockNames_.back()));
            ++gain.count;
        }
        PlaceTables();
    }

    // Each gain into its table (before its ENDTAB, its count grown), or as a new table
    // at the end of TABLES, or in a new TABLES section.
    void PlaceTables() {
        GroupWriter newTables;
        for (TableGain& gain : gains_) {
            if (const FileTable* table = map_.Table(gain.name)) {
                edits_.push_back({table->end, 0, gain.entries.Str()});
                if (table->count.Found())
                    Replace(table->count, std::to_string(table->countValue + static_cast<long>(gain.count)));
                continue;
            }
            // Its handle was taken when its first entry was written.
            uint64_t handle = newTables_.at(gain.name);
            DxfEntityGroups groups(newTables, handle, release_);
            groups.TableHead(gain.name.c_str(), gain.count);
            newTables.Append(gain.entries);
            groups.EndTable();
        }
        if (newTables.Str().empty()) return;
        if (const FileSection* tables = map_.Section("TABLES")) {
            edits_.push_back({tables->end, 0, newTables.Str()});
        } else {
            AddSection("TABLES", newTables);
        }
    }

    void Blocks() {
        GroupWriter blocks;
        DxfEntityGroups groups(blocks, nextHandle_, release_);
        for (size_t i = 0; i < created_.dimensions.size(); ++i)
            groups.Block(release_.subclasses ? blockRecords_[i] : 0, blockNames_[i], true, false,
                         created_.dimensions[i].block);
        if (blocks.Str().empty()) return;
        if (const FileSection* section = map_.Section("BLOCKS")) {
            edits_.push_back({section->end, 0, blocks.Str()});
        } else {
            AddSection("BLOCKS", blocks);
        }
    }

    uint64_t ModelSpace() const { return EntryHandle(map_.Table("BLOCK_RECORD"), "*Model_Space"); }

    void Entities() {
        GroupWriter entities;
        DxfEntityGroups groups(entities, nextHandle_, release_);
        const uint64_t owner = release_.subclasses ? ModelSpace() : 0;
        for (size_t i = 0; i < created_.dimensions.size(); ++i)
            groups.Dimension(created_.dimensions[i], blockNames_[i], owner);
        for (const DxfEntity& entity : created_.entities) groups.Entity(entity, owner);
        if (const FileSection* section = map_.Section("ENTITIES")) {
            edits_.push_back({section->end, 0, entities.Str()});
        } else {
            AddSection("ENTITIES", entities);
        }
    }

    // A section the file lacks, before the first of its sections that follows it in the
    // standard order, or else before EOF, or after the last group (a blank last line stays last).
    void AddSection(const char* name, const GroupWriter& content) {
        GroupWriter section;
        section.Text(0, "SECTION");
        section.Text(2, name);
        section.Append(content);
        section.Text(0, "ENDSEC");
        size_t at = map_.eof != std::string_view::npos ? map_.eof : map_.groupsEnd;
        // Sections of other names have no place in the order to go by.
        for (const FileSection& existing : map_.sections) {
            const size_t order = OrderOf(existing.name);
            if (order > OrderOf(name) && order < std::size(kSectionOrder)) at = std::min(at, existing.start);
        }
        Edit edit{at, 0, section.Str()};
        // After a last group whose line has no end, a line end first, once.
        edit.lineEndFirst = at > 0 && file_[at - 1] != '\n' && !lastLineEnded_;
        lastLineEnded_ |= edit.lineEndFirst;
        edits_.push_back(std::move(edit));
    }

    void Header() {
        if (map_.handseed.Found() && release_.handles) Replace(map_.handseed, DxfHandle(nextHandle_));
        if (!created_.extents.any) return;
        for (int axis = 0; axis < 2; ++axis) {
            const HeaderNumber& low = map_.extents[0][axis];
            const HeaderNumber& high = map_.extents[1][axis];
            const auto range = [axis](const SceneBounds& box) {
                return std::pair<double, double>(axis == 0 ? box.minX : box.minY,
                                                 axis == 0 ? box.maxX : box.maxY);
            };
            auto [minimum, maximum] = range(created_.extents);
            // The file's own box, or where it has none the drawing's as read.
            std::pair<double, double> base{minimum, maximum};
            if (low.read && high.read && low.value <= high.value) {
                base = {low.value, high.value};
            } else if (created_.drawingExtents.any) {
                base = range(created_.drawingExtents);
            }
            const double wanted[2] = {std::min(minimum, base.first), std::max(maximum, base.second)};
            for (int end = 0; end < 2; ++end) {
                const HeaderNumber& number = map_.extents[end][axis];
                if (number.span.Found() && !(number.read && number.value == wanted[end]))
                    Replace(number.span, DxfNumber(wanted[end]));
            }
        }
    }

    void Replace(const ValueSpan& span, std::string value) {
        edits_.push_back({span.begin, span.end - span.begin, std::move(value), true});
    }

    // The inserted groups in the file's own form: its line ends, its padding of group
    // codes and its code page.
    std::string Styled(const std::string& groups) const {
        std::string out;
        out.reserve(groups.size() + groups.size() / 8);
        size_t at = 0;
        for (bool code = true; at < groups.size(); code = !code) {
            size_t end = groups.find('\n', at);
            if (end == std::string::npos) end = groups.size();
            std::string_view line(groups.data() + at, end - at);
            if (code && !map_.paddedCodes)
                line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
            if (code || map_.release >= kFirstUtf8Release) {
                out += line;
            } else {
                out += EncodeDxfText(line, map_.codePage.value_or(0));
            }
            if (end < groups.size()) out += map_.crlf ? "\r\n" : "\n";
            at = end + 1;
        }
        return out;
    }

    std::string Applied() {
        std::stable_sort(edits_.begin(), edits_.end(),
                         [](const Edit& a, const Edit& b) { return a.at < b.at; });
        std::string out;
        size_t size = file_.size();
        for (const Edit& edit : edits_) size += edit.text.size() + edit.text.size() / 8;
        out.reserve(size);
        size_t at = 0;
        for (const Edit& edit : edits_) {
            out.append(file_.data() + at, edit.at - at);
            // A last line cut after its CR wants only the LF.
            if (edit.lineEndFirst) out += map_.crlf && file_[edit.at - 1] != '\r' ? "\r\n" : "\n";
            out += edit.value ? edit.text : Styled(edit.text);
            at = edit.at + edit.removed;
        }
        out.append(file_.data() + at, file_.size() - at);
        return out;
    }

    std::string_view file_;
    const DxfFileMap& map_;
    const CreatedEntities& created_;
    DxfRelease release_;
    uint64_t nextHandle_ = 1;
    std::vector<TableGain> gains_;
    std::map<std::string, uint64_t> newTables_;
    std::vector<std::string> blockNames_;
    std::vector<uint64_t> blockRecords_;
    std::vector<Edit> edits_;
    bool lastLineEnded_ = false;
};

}  // namespace

CreatedEntities CreatedEntitiesOf(DrawingScene scene) {
    // The drawing's own entities are in the file already; the host's marks around the
    // command's work (origins, sketch, dimensions placed beforehand) are not the user's.
    CreatedEntities created;
    for (const SceneDrawingEntity& entity : scene.drawing) {
        const dxfreader::Extents box = dxfreader::ExtentsOf(entity.shape);
        if (!box.any) continue;
        created.drawingExtents.Include(box.minX, box.minY);
        created.drawingExtents.Include(box.maxX, box.maxY);
    }
    scene.drawing.clear();
    scene.snapPoints.clear();
    DxfContent content = DxfContentOf(scene);
    created.layers = std::move(content.layers);
    created.textHeight = content.textHeight;
    for (DxfEntity& entity : content.entities) {
        if (!entity.created) continue;
        IncludeInExtents(created.extents, entity);
        created.entities.push_back(std::move(entity));
    }
    for (DxfDimension& dimension : content.dimensions) {
        for (const DxfEntity& entity : dimension.block) IncludeInExtents(created.extents, entity);
        for (const ScenePoint& point : {dimension.dimension.origin, dimension.dimension.measured,
                                        dimension.dimension.rowEnd, dimension.textMiddle})
            created.extents.Include(point.x, point.y);
        created.dimensions.push_back(std::move(dimension));
    }
    return created;
}

std::string MergeRefusal(std::string_view file) { return MapDxfFile(file).refusal; }

MergedDxf MergeIntoDxf(std::string_view file, const CreatedEntities& created) {
    const DxfFileMap map = MapDxfFile(file);
    if (!map.refusal.empty()) return {false, {}, map.refusal};
    return {true, Merger(file, map, created).Run(), {}};
}

}  // namespace simhost
