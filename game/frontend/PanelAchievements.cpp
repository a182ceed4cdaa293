/*
 * Fills the panel's four titles once, in Start, and then destroys the check mark of each
 * achievement whose global flag is still zero. Flags that change later have no effect on a panel
 * already built.
 */
#include "game/frontend/PanelAchievements.h"

#include <string>

#include "engine/core/Reflection.h"
#include "game/frontend/MenuWidgets.h"
#include "game/state/VariblesGlobal.h"
#include "game/text/VariblesGlobalText.h"

namespace game {

void PanelAchievements::Start() {
  SetTextOf(*this, "TextAchive1", VariblesGlobalText::Text58);
  SetTextOf(*this, "TextAchive2", VariblesGlobalText::Text60);
  SetTextOf(*this, "TextAchive3", VariblesGlobalText::Text59);
  SetTextOf(*this, "TextAchive4", VariblesGlobalText::Text61);
  const int achieved[] = {VariblesGlobal::Achievement1, VariblesGlobal::Achievement2, VariblesGlobal::Achievement3,
                          VariblesGlobal::Achievement4};
  // Object names count from 1, the array from 0: n = 3 reads achieved[2] and, if that is 0,
  // removes Acheck3.
  for (int n = 1; n <= 4; ++n)
    if (achieved[n - 1] == 0)
      if (engine::GameObject* mark = Find("Acheck" + std::to_string(n))) Destroy(mark);
}

ENGINE_REGISTER_COMPONENT(PanelAchievements, [](engine::Fields<PanelAchievements>& f) {
  for (int n = 1; n <= 4; ++n) f.NeedsObject("TextAchive" + std::to_string(n)).NeedsObject("Acheck" + std::to_string(n));
});

}  // namespace game
