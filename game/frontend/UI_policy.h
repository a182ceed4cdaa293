#pragma once
// The consent scene "Policy": the explanation with Yes / No / partners, the
// list of ad partners, and the page after No. The answer is kept in
// VariblesGlobal::AdmobNPA (0 after Yes, 1 after No), saved, and kept in the
// preference store for the next start.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace game {

class UI_policy : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Panel1;
  engine::Ref<engine::GameObject> Panel2;
  engine::Ref<engine::GameObject> Panel3;

  void Start() override;

  void btnShowParntners();
  void btnYes();
  void btnNo();
  void btnPanel2Back();
  void btnPanel3Agree();
  void btnPanel3Back();
  void btnPolicyWeb();

  // The page shown when no web address is set (in the game's content).
  static constexpr const char* kPolicyPage = "/text_privacy.html";

 private:
  void Show(bool one, bool two, bool three);
  void Record(int npa);
};

}  // namespace game
