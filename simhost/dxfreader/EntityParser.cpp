/*
 * Turns the groups of one entity into SourceEntity entries of a container. Parse looks the type up
 * in a table that names both a handler and a way of reading, Read fills a Fields from the reader,
 * and the handler builds a shape or an InsertItem from it. Reading stops by pushing back the next
 * "0" group, so the caller finds the next entity's head waiting. Layers, inserts and skipped types
 * are shared through source_ and referred to by index, so entries already appended there must keep
 * their places.
 */
#include "simhost/dxfreader/EntityParser.h"

#include "simhost/dxfreader/EntityFields.h"
#include "simhost/dxfreader/PlainText.h"
#include "simhost/dxfreader/PortableTrig.h"
#include "simhost/dxfreader/ShapePlacement.h"

#include <cmath>
#include <utility>

namespace dxfreader {
namespace {

// Two angles of an arc this close are the same angle: an arc of no length (as for ezdxf).
constexpr double kSameAngleDegrees = 1e-12;
// In radians: ellipse parameters closer than this count as equal, and a sweep this close to
// nothing or to a whole turn counts as whole.
constexpr double kSameParameter = 1e-9;

// POLYLINE flags (group 70) and VERTEX flags.
constexpr long kPolylineClosed = 1;
constexpr long kPolyline3d = 8;
constexpr long kPolygonMesh = 16;
constexpr long kPolyfaceMesh = 64;
// The vertex is a control point of the spline frame, not a point on the drawn curve.
constexpr long kVertexSplineFrame = 16;

// After an embedded object's marker (group 101: an MTEXT in an ATTRIB, MTEXT's columns)
// the groups are another object's; after its AcDbTable marker an ACAD_TABLE's are its
// cells'.
constexpr int kEmbeddedObject = 101;
constexpr int kSubclass = 100;

}  // namespace

// Changes ASCII letters alone, whatever the locale; other bytes pass through. Keys and the names
// looked up by them must both go through here to match.
std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

// Looked up in this order: the kinds most drawings hold most of first.
const EntityParser::Kind* EntityParser::KindOf(std::string_view type) {
    using R = GroupsRead;
    using P = EntityParser;
    // Static because callers keep a pointer into it. The match is exact, case included, and a type
    // not found here ends up as a skipped one.
    static const Kind kinds[] = {
        {"LINE", &P::ParseLine, R::Fields},
        {"CIRCLE", &P::ParseCircle, R::Fields},
        {"LWPOLYLINE", &P::ParsePolyline, R::Lightweight},
        {"ARC", &P::ParseArc, R::Fields},
        {"INSERT", &P::ParseInsert, R::Fields},
        {"TEXT", &P::ParseText, R::Fields},
        {"MTEXT", &P::ParseMText, R::Fields},
        {"POLYLINE", &P::ParsePolyline, R::WithVertices},
        {"POINT", &P::ParsePoint, R::Fields},
        {"ELLIPSE", &P::ParseEllipse, R::Fields},
        {"SPLINE", &P::ParseSpline, R::InOrder},
        {"HATCH", &P::ParseHatch, R::InOrder},
        {"SOLID", &P::ParseSolid, R::Fields},
        {"DIMENSION", &P::ParseDimension, R::Fields},
        {"ATTRIB", &P::ParseAttribute, R::Fields},
        {"ATTDEF", &P::ParseAttributeDefinition, R::Fields},
        {"LEADER", &P::ParseLeader, R::InOrder},
        {"MULTILEADER", &P::ParseMLeader, R::InOrder},
        {"MLEADER", &P::ParseMLeader, R::InOrder},
        {"TRACE", &P::ParseSolid, R::Fields},
        {"3DFACE", &P::ParseFace, R::Fields},
        {"ACAD_TABLE", &P::ParseTable, R::BlockReference},
        {"ARC_DIMENSION", &P::ParseDimension, R::Fields},
        {"LARGE_RADIAL_DIMENSION", &P::ParseDimension, R::Fields},
        {"IMAGE", &P::ParseImageFrame, R::InOrder},
        {"WIPEOUT", &P::ParseImageFrame, R::InOrder},
    };
    for (const Kind& kind : kinds) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

// Later groups overwrite earlier ones of the same code, except where the way of reading collects
// them. The order of the tests matters: the common codes 62 and 67 lie within the integer range
// and must be taken before it.
void EntityParser::Read(Fields& fields, GroupsRead read) {
    const bool lightweight = read == GroupsRead::Lightweight;
    const bool inOrder = read == GroupsRead::InOrder;
    bool own = true;
    Group group;
    while (reader_.Next(group)) {
        const int code = group.code;
        if (code == 0) {
            reader_.PushBack();
            break;
        }
        // Once cleared, own stays cleared to the end of the entity, since this test comes before
        // the subclass test below. Layer, colour and extrusion groups of the foreign part are
        // passed over too.
        if (!own) continue;
        // The commonest groups first: the numbers.
        if (code >= kFirstNumberCode && code < kFirstNumberCode + kNumberCodes) {
            if (inOrder) {
                // Kept as raw text: the handler converts a number when it takes the group.
                fields.groups.push_back(group);
            } else if (lightweight && (code == 10 || code == 20 || code == 42)) {
                const double value = reader_.Number(group);
                // Each 10 starts a new vertex and the 20 and 42 after it complete it: 10=5, 20=3,
                // 42=1 gives the point (5, 3) with bulge 1. A 20 or 42 before the first 10 has no
                // vertex and is dropped.
                if (code == 10) {
                    fields.vertices.push_back({{value, 0.0}, 0.0});
                } else if (!fields.vertices.empty()) {
                    (code == 20 ? fields.vertices.back().at.y : fields.vertices.back().bulge) = value;
                }
            } else {
                fields.numbers[code - kFirstNumberCode] = reader_.Number(group);
                fields.hasNumber.set(code - kFirstNumberCode);
            }
        } else if (code == 8) {
            fields.layer = Trimmed(group.value);
        } else if (code == 62) {
            fields.colour = reader_.Integer(group);
        } else if (code == 67) {
            fields.paperSpace = reader_.Integer(group) == 1;
        } else if (code == 210) {
            fields.nx = reader_.Number(group);
        } else if (code == 220) {
            fields.ny = reader_.Number(group);
        } else if (code == 230) {
            fields.nz = reader_.Number(group);
        } else if (code == kEmbeddedObject) {
            own = false;
        } else if (code == kSubclass && read == GroupsRead::BlockReference) {
            own = Trimmed(group.value) != "AcDbTable";
        } else if (inOrder) {
            fields.groups.push_back(group);
        } else if (code >= kFirstIntegerCode && code < kFirstIntegerCode + kIntegerCodes) {
            fields.integers[code - kFirstIntegerCode] = reader_.Integer(group);
            fields.hasInteger.set(code - kFirstIntegerCode);
        } else if (code == 1) {
            fields.text = group.value;
        } else if (code == 2) {
            fields.name = Trimmed(group.value);
        } else if (code == 3) {
            fields.textChunks.append(group.value);
        }
    }
    // The "0" group pushed back above is the first VERTEX, so this must follow the loop.
    if (read == GroupsRead::WithVertices) ReadPolylineVertices(fields);
}

// Its groups passed over unread: they need not be numbers of ours.
void EntityParser::PassOver(Fields& fields) {
    Group group;
    while (reader_.Next(group)) {
        if (group.code == 0) {
            reader_.PushBack();
            return;
        }
        // Compared as text, so a malformed value in an entity that is not kept is never converted.
        if (group.code == 67 && Trimmed(group.value) == "1") fields.paperSpace = true;
    }
}

// Two look-ups: the raw spelling first, which saves decoding, then the decoded upper-case name.
// "Walls" and "WALLS" get two cache entries but one index, and the layer keeps the spelling met
// first. An unlisted name adds a layer.
int EntityParser::LayerOf(std::string_view rawName) {
    if (rawName.empty()) rawName = "0";
    const auto cached = layerCache_.find(rawName);
    if (cached != layerCache_.end()) return cached->second;
    std::string name = decoder_.Decode(rawName);
    const std::string key = UpperCase(name);
    auto found = source_.layerByKey.find(key);
    int index;
    if (found != source_.layerByKey.end()) {
        index = found->second;
    } else {
        index = static_cast<int>(source_.layers.size());
        source_.layers.push_back({std::move(name), 7});
        source_.layerByKey.emplace(key, index);
    }
    // The cache key is a view, not a copy: the bytes behind rawName must outlive this parser.
    layerCache_.emplace(rawName, index);
    return index;
}

void EntityParser::Add(const Fields& fields, Shape&& shape, std::vector<SourceEntity>& into, Role role,
                       bool startsArea) {
    SourceEntity entity;
    entity.layer = LayerOf(fields.layer);
    // The sign is dropped and anything above 256 falls back to by layer: -3 becomes 3, 300 becomes
    // 256.
    const long colour = fields.colour < 0 ? -fields.colour : fields.colour;
    entity.colour = colour <= kColourByLayer ? static_cast<int>(colour) : kColourByLayer;
    entity.shape = std::move(shape);
    entity.role = role;
    entity.startsArea = startsArea;
    into.push_back(std::move(entity));
}

void EntityParser::AddInObjectCoordinates(const Fields& f, Shape&& shape, double elevation,
                                          std::vector<SourceEntity>& into, Role role, bool startsArea) {
    Affine ocs;
    // Without a usable extrusion, or when the system changes nothing, the shape goes in as it
    // stands and the placing step is spared.
    if (!ObjectCoordinates(f.nx, f.ny, f.nz, elevation, ocs) || ocs.IsIdentity()) {
        Add(f, std::move(shape), into, role, startsArea);
        return;
    }
    bool first = true;
    // Placing may hand back several shapes for one; only the first may start the area, or one area
    // would be split into several.
    const auto add = [&](Shape&& placed) {
        Add(f, std::move(placed), into, role, startsArea && first);
        first = false;
    };
    if (role == Role::Plain) {
        PlaceShape(shape, ocs, add);
    } else {
        // A shape with a role goes through KeptWhole before it is placed; plain ones are placed
        // directly.
        PlaceShape(KeptWhole(shape, ocs), ocs, add);
    }
}

void EntityParser::AddInsert(const Fields& f, InsertItem&& insert, std::vector<SourceEntity>& into) {
    insert.line = f.line;
    Add(f, Shape{}, into);
    // The index is the size before the push below, so these two lines must keep their order.
    into.back().insert = static_cast<int>(source_.inserts.size());
    source_.inserts.push_back(std::move(insert));
}

// Leaves an entry in the container for each entity left out, while its type name is stored once
// and shared by index.
void EntityParser::Skip(std::vector<SourceEntity>& into, const std::string& type) {
    auto found = source_.skippedByType.find(type);
    int index;
    if (found != source_.skippedByType.end()) {
        index = found->second;
    } else {
        index = static_cast<int>(source_.skippedTypes.size());
        source_.skippedTypes.push_back(type);
        source_.skippedByType.emplace(type, index);
    }
    SourceEntity entity;
    entity.skipped = index;
    into.push_back(std::move(entity));
}

void EntityParser::ReadPolylineVertices(Fields& fields) {
    Group group;
    while (reader_.Next(group)) {
        const std::string_view type = Trimmed(group.value);
        // Each Read below stops at the next "0" group, so every turn starts on an entity head;
        // anything but a VERTEX or SEQEND belongs to the next entity.
        if (group.code != 0 || (type != "VERTEX" && type != "SEQEND")) break;
        Fields vertex;
        // A vertex is read into its own Fields, so its layer, colour and codes do not overwrite
        // the polyline's.
        Read(vertex, GroupsRead::Fields);
        if (type == "SEQEND") return;
        if (vertex.Integer(70) & kVertexSplineFrame) continue;
        fields.vertices.push_back({vertex.At(10), vertex.Number(42)});
    }
    // A polyline without its SEQEND ends at the next entity.
    reader_.PushBack();
}

void EntityParser::Parse(const Group& head, bool modelSpace, std::vector<SourceEntity>& into) {
    Fields f;
    f.type = Trimmed(head.value);
    f.line = head.line;
    const Kind* kind = KindOf(f.type);
    if (!kind) {
        PassOver(f);
        // Group 67 counts only in the model space; a block's entities are kept whatever it says.
        if (modelSpace && f.paperSpace) {
            ++source_.paperSpaceEntities;
        } else if (f.type != "SEQEND") {  // the end of an INSERT's attributes
            Skip(into, f.type.empty() ? "(no type)" : Printable(f.type));
        }
        return;
    }
    Read(f, kind->read);
    if (modelSpace && f.paperSpace) {
        ++source_.paperSpaceEntities;
        return;
    }
    // Set before the handler runs: ParseAttributeDefinition decides by it whether to show the tag.
    modelSpace_ = modelSpace;
    (this->*kind->handler)(f, into);
}

void EntityParser::ParseLine(Fields& f, std::vector<SourceEntity>& into) {
    Add(f, Line{f.At(10), f.At(11)}, into);
}

void EntityParser::ParsePoint(Fields& f, std::vector<SourceEntity>& into) {
    Add(f, PointMark{f.At(10)}, into);
}

void EntityParser::ParseCircle(Fields& f, std::vector<SourceEntity>& into) {
    AddInObjectCoordinates(f, Circle{f.At(10), f.Number(40)}, f.Number(30), into);
}

void EntityParser::ParseArc(Fields& f, std::vector<SourceEntity>& into) {
    const double start = f.Number(50);
    const double end = f.Number(51);
    double sweep = 0.0;
    // Equal angles leave a sweep of 0, but angles a whole turn apart, such as 0 and 360, wrap to 0
    // and are made a full 360 below.
    if (std::fabs(start - end) > kSameAngleDegrees) {
        sweep = Degrees0To360(end - start);
        if (sweep == 0.0) sweep = 360.0;
    }
    const double from = Degrees0To360(start);
    // The end may pass 360 so that it never lies before the start: 350 to 10 has a sweep of 20 and
    // is stored as 350 to 370.
    AddInObjectCoordinates(f, Arc{f.At(10), f.Number(40), from, from + sweep}, f.Number(30), into);
}

// The centre and major axis are taken as container coordinates, without the object coordinate
// system that circles and arcs go through; the extrusion serves only to find the minor axis.
void EntityParser::ParseEllipse(Fields& f, std::vector<SourceEntity>& into) {
    const double start = f.Number(41);
    const double end = f.Number(42, kTwoPi);
    bool full = false;
    double sweep = 0.0;
    if (std::fabs(start - end) > kSameParameter) {
        sweep = Radians0To2Pi(end - start);
        // Rounding can leave a whole turn just above 0 or just below two pi, so both ends are
        // tested.
        full = sweep == 0.0 || std::fabs(sweep - kTwoPi) <= kSameParameter || sweep <= kSameParameter;
        if (full) sweep = kTwoPi;
    }
    const double ratio = f.Number(40, 1.0);
    const double mx = f.Number(11), my = f.Number(21), mz = f.Number(31);
    Ellipse ellipse;
    bool made = false;
    // Seen straight from above with a ratio up to 1, the file's values fit the Ellipse directly. A
    // tilted or flipped one, or a ratio outside that range, needs its axes worked out anew.
    if (f.nx == 0.0 && f.ny == 0.0 && f.nz > 0.0 && ratio > 0.0 && ratio <= 1.0) {
        ellipse.centre = f.At(10);
        ellipse.major = {mx, my};
        ellipse.ratio = ratio;
        ellipse.startParameter = full ? 0.0 : Radians0To2Pi(start);
        ellipse.endParameter = full ? kTwoPi : ellipse.startParameter + sweep;
        made = mx != 0.0 || my != 0.0;
    } else {
        // The minor axis is ratio (N x major), N the extrusion; both seen from above.
        double nx = 0.0, ny = 0.0, nz = 1.0;
        const double length = std::sqrt(f.nx * f.nx + f.ny * f.ny + f.nz * f.nz);
        // A zero or non-finite extrusion leaves the normal at (0, 0, 1).
        if (length > 0.0 && std::isfinite(length)) nx = f.nx / length, ny = f.ny / length, nz = f.nz / length;
        // With normal (0, 0, 1), major axis (4, 0, 0) and ratio 2 this gives (0, 8), longer than
        // the major axis, so the two cannot be stored as they are.
        const Point minor{ratio * (ny * mz - nz * my), ratio * (nz * mx - nx * mz)};
        made = EllipseOfConjugateAxes(f.At(10), {mx, my}, minor, Radians0To2Pi(start), sweep, full, ellipse);
    }
    if (made) {
        Add(f, std::move(ellipse), into);
    } else {
        Skip(into, "ELLIPSE (no area)");
    }
}

void EntityParser::ParsePolyline(Fields& f, std::vector<SourceEntity>& into) {
    const bool lightweight = f.type == "LWPOLYLINE";
    const long flags = f.Integer(70);
    // Tested for POLYLINE alone, as these bits belong to its flags. With several set, the 3D one
    // names the skipped type.
    if (!lightweight && (flags & (kPolyline3d | kPolygonMesh | kPolyfaceMesh))) {
        Skip(into, flags & kPolyline3d ? "POLYLINE (3D)" : "POLYLINE (mesh)");
        return;
    }
    Polyline polyline;
    polyline.closed = (flags & kPolylineClosed) != 0;
    polyline.vertices = std::move(f.vertices);
    // The elevation is in group 38 for an LWPOLYLINE and in group 30 for a POLYLINE.
    AddInObjectCoordinates(f, std::move(polyline), lightweight ? f.Number(38) : f.Number(30), into);
}

void EntityParser::ParseText(Fields& f, std::vector<SourceEntity>& into) {
    Text text{f.At(10), f.Number(40), Degrees0To360(f.Number(50)), PlainText(decoder_.Decode(f.text))};
    AddInObjectCoordinates(f, std::move(text), f.Number(30), into);
}

void EntityParser::ParseMText(Fields& f, std::vector<SourceEntity>& into) {
    // Group 1 holds the last piece of the text, so it goes after the group 3 pieces, and decoding
    // waits until they are joined.
    f.textChunks.append(f.text);
    double rotation = Degrees0To360(f.Number(50));
    // A direction vector wins over the angle of group 50, wherever each stands in the entity: (0,
    // 1) gives 90 degrees. Without a finite angle from it, group 50 stands.
    if (f.Has(11) || f.Has(21)) {
        const double degrees = Atan2Degrees(f.Number(21), f.Number(11));
        if (std::isfinite(degrees)) rotation = Degrees0To360(degrees);
    }
    Add(f, Text{f.At(10), f.Number(40), rotation, PlainMText(decoder_.Decode(f.textChunks))}, into);
}

// Also used by ParseTable. The insertion point stays in object coordinates, with the transform
// stored beside it for the later expansion. Missing scales and counts mean 1; counts given in the
// file are passed on unchecked, zero or negative included.
void EntityParser::ParseInsert(Fields& f, std::vector<SourceEntity>& into) {
    InsertItem insert;
    insert.blockKey = UpperCase(f.name);
    insert.at = f.At(10);
    insert.scaleX = f.Number(41, 1.0);
    insert.scaleY = f.Number(42, 1.0);
    insert.rotationDegrees = f.Number(50);
    insert.columns = f.Integer(70, 1);
    insert.rows = f.Integer(71, 1);
    insert.columnSpacing = f.Number(44);
    insert.rowSpacing = f.Number(45);
    if (!ObjectCoordinates(f.nx, f.ny, f.nz, f.Number(30), insert.objectCoordinates)) {
        // Replaces whatever the failed call may have left in the transform.
        insert.objectCoordinates = Affine();
    }
    AddInsert(f, std::move(insert), into);
}

}  // namespace dxfreader
