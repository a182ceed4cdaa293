#pragma once
// Gives a world's audio the physics it needs: occlusion rays from the listener
// to each audible 3D source, and the ground under a walker for footsteps.
// Programs and test worlds call it once after creating the world.

namespace engine {

class World;

void InstallAudioQueries(World& world);

}  // namespace engine
