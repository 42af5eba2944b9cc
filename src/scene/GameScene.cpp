#include "scene/GameScene.h"

#include "platform/scene/Layers.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"

namespace KorvProject {

void GameScene::Build(KorvEngine::Scene& scene) {
    DefineLayers();
    KorvEngine::Scene::LoadBatch batch(scene);
    scene.CreateObject("Game");
    KorvEngine::Log::Info("Game scene assembled ({} objects)", scene.objects().size());
}

void GameScene::DefineLayers() {
    for (const char* layer : kLayers) KorvEngine::Layers::Define(layer);
}

}  // namespace KorvProject
