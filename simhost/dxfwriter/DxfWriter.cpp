/*
 * Builds the whole DXF text from a scene: the content is worked out first, each section is made in
 * a writer of its own, and the sections are then joined and encoded. Sections are made in a
 * different order from the one they have in the file, because later ones use handles given out by
 * earlier ones.
 */
#include "simhost/dxfwriter/DxfWriter.h"
#include "simhost/scene/SceneBuilder.h"

#include "simhost/dxfwriter/DxfCodePage.h"
#include "simhost/dxfwriter/DxfDocument.h"

#include <algorithm>

namespace simhost {

DxfDocument::DxfDocument(const DxfContent& content) : content_(content) {
    // Reserved up front, because the layers name the plot style before Objects gets written.
    rootDictionary_ = NewHandle();
    groupDictionary_ = NewHandle();
    plotStyles_ = NewHandle();
    normalPlotStyle_ = NewHandle();
}

std::string DxfDocument::Write() {
    // Tables goes first: it creates the block records that own the entities.
    GroupWriter tables = Tables();
    GroupWriter blocks = Blocks();
    GroupWriter entities = Entities();
    GroupWriter objects = Objects();
    GroupWriter file = Header();  // last: it names the next free handle
    file.Append(tables);
    file.Append(blocks);
    file.Append(entities);
    file.Append(objects);
    file.Text(0, "EOF");
    // Every group but the texts and names is ASCII, which every code page keeps as it is.
    return EncodeDxfText(file.Str(), content_.codePage);
}

uint64_t DxfDocument::NewHandle() { return nextHandle_++; }

bool DxfDocument::UsesDashes() const {
    return std::any_of(content_.entities.begin(), content_.entities.end(),
                       [](const DxfEntity& entity) { return entity.dashed; });
}

void DxfDocument::Section(GroupWriter& out, const char* name) {
    out.Text(0, "SECTION");
    out.Text(2, name);
}

DxfOutput SceneDxf(const DrawingScene& scene) {
    const DxfContent content = DxfContentOf(scene);
    return {DxfDocument(content).Write(), content.warnings};
}

DxfOutput DrawingDxf(const SimHost& host) { return SceneDxf(BuildDrawingScene(host)); }

}  // namespace simhost
