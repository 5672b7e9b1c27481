/*
 * Hands back the writer's text when no drawing was loaded, else the outcome of merging the host's
 * scene into the loaded bytes, where a refusal leaves the text empty.
 */
#include "simhost/dxfmerge/HostDxf.h"

#include "simhost/dxfmerge/DxfMerge.h"
#include "simhost/dxfwriter/DxfWriter.h"
#include "simhost/scene/SceneBuilder.h"

namespace simhost {

HostDxfFile HostDxf(const SimHost& host) {
    const std::string* loaded = host.LoadedDrawingBytes();
    if (loaded == nullptr) return {DrawingDxf(host).text, {}};
    MergedDxf merged = MergeIntoDxf(*loaded, CreatedEntitiesOf(BuildDrawingScene(host)));
    return {std::move(merged.text), std::move(merged.refusal)};
}

}  // namespace simhost
