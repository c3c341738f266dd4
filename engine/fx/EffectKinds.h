#pragma once

namespace engine {

// Adds the scene-file node kinds of this module to the studio reader's registry; call once
// before loading scene files.
//   "Particle": properties {"file": emitter property list}
//   "Armature": properties {"file": armature file, "armature": name in it}
// Files are found through the search paths. An entry whose file cannot be loaded is skipped
// (logged with the scene file and place).
void registerEffectKinds();

}  // namespace engine
