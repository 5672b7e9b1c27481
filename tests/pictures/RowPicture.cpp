// row-picture SESSION BEFORE.svg AFTER.svg: plays the session with the plug-in and
// writes its picture twice: as drawn, and with every leader straight to its row end and
// every label there, as pictures were drawn before the labels of a row moved apart.
#include "command/StepHandlers.h"
#include "simhost/scene/SceneBuilder.h"
#include "simhost/session/SessionPlayer.h"
#include "simhost/session/SessionScript.h"
#include "simhost/svg/SvgWriter.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

bool Write(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (file) return true;
    std::cerr << "row-picture: cannot write " << path << "\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: row-picture SESSION BEFORE.svg AFTER.svg\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const simhost::SessionScript script = simhost::ParseSession(text);
    if (!file || !script.errors.empty()) {
        std::cerr << "row-picture: cannot play " << argv[1] << "\n";
        return 2;
    }
    simhost::SimHost& host = simhost::SimHost::Instance();
    host.Reset();
    {
        simhost::SessionPlayer player(host, &Startup);
        player.Play(script);
        player.Finish();
    }
    simhost::DrawingScene scene = simhost::BuildDrawingScene(host);
    const std::string after = simhost::SceneSvg(scene);
    for (simhost::SceneDimension& dimension : scene.dimensions) {
        if (dimension.axis == simhost::DimensionAxis::Other) continue;
        dimension.leader = {dimension.measured, dimension.rowEnd};
        dimension.labelAt = dimension.rowEnd;
    }
    return Write(argv[2], simhost::SceneSvg(scene)) && Write(argv[3], after) ? 0 : 1;
}
