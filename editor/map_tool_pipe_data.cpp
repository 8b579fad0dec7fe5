// The palette button of the stage editor.
#include "editor/map_tool_pipe_data.h"

#include <string>

#include "editor/map_tool_pipe_data_manager.h"
#include "ingame/pipe_data_manager.h"
#include "platform/engine.h"
#include "platform/log.h"

// Draws a pipe type as a basin picture plus a type picture, and lets a palette entry store its
// type, show it this way and hand it to the manager when clicked.
void Show_Type_Picture(PIPE_TYPE pType, eng::Image* basin, eng::Image* picture) {
  const PipeDataManager& data = eng::GetService<PipeDataManager>();
  if (basin) {
    basin->sprite = PIPECONST::IsFinish_Fish(pType) ? data.Get_Sprite(PT_FISH_WAIT_BACK) : "";
    // An empty sprite name doubles as the sign for nothing to show, so types that fail
    // IsFinish_Fish get no basin.
    basin->SetEnabled(!basin->sprite.empty());
  }
  if (picture) {
    picture->sprite = pType == PT_NONE ? std::string() : data.Get_Sprite(pType);
    picture->SetEnabled(!picture->sprite.empty());
  }
}

void MapTool_PipeData::Set_Type(PIPE_TYPE pType) {
  PIPE_TYPE_ = pType;
  Show_Type_Picture(pType, Image_Basin_.get(), Image_Pipe_.get());
}

void MapTool_PipeData::OnBTN_Click() {
  // Without a manager instance the click selects nothing and is only logged.
  if (MapTool_PipeDataManager* manager = MapTool_PipeDataManager::Instance()) {
    manager->Select_Pipe(PIPE_TYPE_);
  }
  eng::LogInfo("public void OnBTN_Click() " + std::string(PIPECONST::Get_Type_Name(PIPE_TYPE_)));
}
