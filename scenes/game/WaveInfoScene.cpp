/*
 * Builds the two wave panels on one canvas and reports their state to the automation dump. The
 * damage record and both panel components sit on the canvas object, while the plates they show and
 * hide are its children, so hiding a plate leaves its component's object alone. The build
 * functions fill the components' pointers and arrays, one slot per row, and leave every row and
 * plate hidden. The dump side reads the components' data, not the labels, and looks the panels up
 * afresh each time.
 */
#include "scenes/game/WaveInfoScene.h"

#include <cmath>

#include "Game/WaveReport.h"
#include "Managers/Atlas.h"
#include "UI/WaveInfo.h"
#include "engine/automation/StateDump.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiBuilder.h"

using namespace engine;

namespace scenes {

namespace {

constexpr int k_waveInfoCanvasOrder = 6;  // over the battle's interface (5), under the shop (20)
constexpr Color k_plate{1, 1, 1, 0.92f};
constexpr Color k_cream = Color::Hex(0xfff6e2);
constexpr Color k_gold = Color::Hex(0xffd35a);
constexpr Color k_bossRed = Color::Hex(0xd8453b);

// Text may shrink to fit its box, but not below half the requested size: a 44 label stops at 22.
// The outline is a tenth of the requested size and is not recalculated here for shrunken text.
UIText* Label(Object* parent, const char* name, Anchor anchor, Vec2 at, Vec2 size, const char* text,
              float fontSize, Color color = k_cream, HAlign align = HAlign::Center) {
  UIText* t = UiBuilder::AddText(parent, name, anchor, at, size, text, fontSize);
  t->color = color;
  t->outlineWidth = fontSize * 0.1f;
  t->hAlign = align;
  t->autoSize = true;
  t->minSize = fontSize * 0.5f;
  return t;
}

// Pictures take no taps, so an icon inside the report does not block the button behind it. A null
// sprite is allowed for icons that are chosen later, and the aspect is kept because those sprites
// may differ in shape.
UIImage* Picture(Object* parent, const char* name, Anchor anchor, Vec2 at, Vec2 size,
                 SpriteRef sprite, Color color = Color::White()) {
  UIImage* image = UiBuilder::AddImage(parent, name, anchor, at, size, std::move(sprite), color);
  image->raycastTarget = false;
  image->preserveAspect = true;
  return image;
}

// Ignores taps, so this background does not swallow touches meant for what lies under it. The
// report needs the opposite and therefore uses a button as its plate.
UIImage* Plate(Object* parent, const char* name, Anchor anchor, Vec2 at, Vec2 size) {
  UIImage* plate =
      UiBuilder::AddImage(parent, name, anchor, at, size, Atlas::GetSprite("UI", "panel"), k_plate);
  plate->type = UIImage::Type::Sliced;
  plate->raycastTarget = false;
  return plate;
}

// Fills the preview's pointers and row arrays. A null shop button is accepted and passed on as a
// null ShopButton.
void BuildPreview(WavePreview* p, Object* ui, Button* shopButton) {
  UIImage* plate = Plate(ui, "WavePreview", Anchor::Center, {0, 0}, {WavePreview::k_width, 200});
  RectTransform* rt = plate->GetRectTransform();
  // With the pivot at the middle of the right edge, the plate's position names that edge and its
  // width extends to the left.
  rt->SetPivot({1, 0.5f});
  p->Panel = rt;
  p->ShopButton = shopButton ? shopButton->GetObject()->GetComponent<RectTransform>() : nullptr;
  Object* o = plate->GetObject();
  // The anchors are widened after creation to span the plate's top edge; the width of -20 then
  // means 20 units less than the plate, not a size of its own.
  Label(o, "Title", Anchor::Top, {0, -12}, {-20, 44}, "NEXT", 36, k_gold)
      ->GetObject()
      ->GetComponent<RectTransform>()
      ->SetAnchors({0, 1}, {1, 1});
  // Rows start 56 units down, under the title, and step by 70 with a height of 66, so 4 units stay
  // free between them: row 0 is at -56, row 1 at -126. The same index must be used in Rows, Icons,
  // Counts and BossTags.
  for (int i = 0; i < WavePreview::k_rows; ++i) {
    RectTransform* row =
        UiBuilder::AddElement(o, "Row", Anchor::StretchTop, {0, -56 - 70.0f * float(i)}, {0, 66});
    Object* r = row->GetObject();
    p->Rows[i] = r;
    p->Icons[i] = Picture(r, "Icon", Anchor::Left, {8, 0}, {66, 66}, nullptr);
    p->Counts[i] =
        Label(r, "Count", Anchor::Right, {-10, 0}, {84, 56}, "", 44, Color::White(), HAlign::Right);
    // A boss is named, not only coloured.
    UIImage* tag = UiBuilder::AddImage(r, "BossTag", Anchor::BottomLeft, {2, -4}, {78, 30},
                                       Atlas::GetSprite("UI", "panel"), k_bossRed);
    tag->type = UIImage::Type::Sliced;
    tag->raycastTarget = false;
    Label(tag->GetObject(), "Text", Anchor::Stretch, {0, 1}, {-6, 0}, "BOSS", 22, Color::White());
    p->BossTags[i] = tag->GetObject();
    // Each row has its own switch besides the plate's, so showing the plate does not bring up
    // unused rows.
    r->SetActive(false);
  }
  o->SetActive(false);
}

// The plate's height is the sum of head, rows and foot, so changing the row count or row height in
// WaveReportPanel resizes it here too.
void BuildReport(WaveReportPanel* r, Object* ui) {
  constexpr float width = 660, row = WaveReportPanel::k_rowHeight;
  const float height =
      WaveReportPanel::k_head + row * float(WaveReportPanel::k_rows) + WaveReportPanel::k_foot;
  // The whole plate is the dismiss button.
  Button* b = UiBuilder::AddButton(ui, "WaveReport", Anchor::Bottom, {0, 150}, {width, height},
                                   Atlas::GetSprite("UI", "panel"), [r] { r->Dismiss(); });
  if (auto* image = b->GetObject()->GetComponent<UIImage>()) {
    image->type = UIImage::Type::Sliced;
    image->color = k_plate;
  }
  // The button covers the whole report, so a press effect would scale all of its text and rows.
  b->scaleOnPress = false;
  r->Button = b;
  Object* o = b->GetObject();
  r->Panel = o;
  r->Title = Label(o, "Title", Anchor::Top, {0, -16}, {width - 60, 56}, "", 44, k_gold);
  // The headers repeat the offset and width of the number columns below. Rows are centred on the
  // plate, so x 130 means the same place in both, and right-aligned text ends on one line: the
  // Dealt column runs from 55 to 205.
  Label(o, "DealtHeader", Anchor::Top, {130, -80}, {150, 44}, "Dealt", 32, k_cream, HAlign::Right);
  Label(o, "TakenHeader", Anchor::Top, {270, -80}, {130, 44}, "Taken", 32, k_cream, HAlign::Right);
  for (int i = 0; i < WaveReportPanel::k_rows; ++i) {
    RectTransform* line = UiBuilder::AddElement(
        o, "Row", Anchor::Top, {0, -WaveReportPanel::k_head - row * float(i)}, {width - 40, row});
    Object* l = line->GetObject();
    r->RowObjects[i] = l;
    r->Icons[i] = Picture(l, "Icon", Anchor::Left, {0, 0}, {54, 54}, nullptr);
    // The name starts 10 units after the 54-wide icon. Its 300 units end at 364 from the row's
    // left edge, just before the Dealt column at 365.
    r->Names[i] =
        Label(l, "Name", Anchor::Left, {64, 0}, {300, 50}, "", 34, Color::White(), HAlign::Left);
    r->DealtTexts[i] = Label(l, "Dealt", Anchor::Center, {130, 0}, {150, 50}, "", 36,
                             Color::White(), HAlign::Right);
    r->TakenTexts[i] = Label(l, "Taken", Anchor::Center, {270, 0}, {130, 50}, "", 36,
                             Color::White(), HAlign::Right);
    l->SetActive(false);
  }
  r->More = Label(o, "More", Anchor::Bottom, {0, 16}, {width - 60, 40}, "", 30, k_cream);
  // Hidden on its own, so that opening the report does not show this line unless it is switched
  // on.
  r->More->GetObject()->SetActive(false);
  o->SetActive(false);
}

// The enemies are written even when the panel is hidden; a reader must check "shown" to know what
// is on screen. The first closing End belongs to the array, the second to the object.
void WritePreview(DumpWriter& out, const WavePreview* p) {
  out.BeginObject();
  out.Field("shown", p->Shown());
  out.Key("enemies");
  out.BeginArray();
  for (const WavePreview::Kind& k : p->Kinds()) {
    out.BeginObject();
    out.Field("kind", ToString(k.Type)).Field("count", k.Count).Field("boss", k.Boss);
    out.End();
  }
  out.End();
  out.End();
}

// Rounds in double so the dump prints short, steady numbers: 12.34567 becomes 12346 and then
// 12.346.
double Round3(float v) { return std::round(double(v) * 1000) / 1000; }

void WriteReport(DumpWriter& out, const WaveReportPanel* r) {
  out.BeginObject();
  out.Field("shown", r->Shown()).Field("wave", r->Wave());
  out.Key("units");
  out.BeginArray();
  for (const WaveReportPanel::Row& row : r->Rows()) {
    out.BeginObject();
    out.Field("Type", ToString(row.Type))
        .Field("Level", row.Level)
        .Field("ship", row.Ship)
        .Field("dealt", Round3(row.Dealt))
        .Field("taken", Round3(row.Taken));
    out.End();
  }
  out.End();
  out.End();
}

}  // namespace

// The damage record is added before the two panels that read it. Without a main camera the canvas
// is still built and simply gets no world camera.
WaveInfoParts BuildWaveInfo(World& world, Button* shopButton) {
  WaveInfoParts parts;
  Canvas* canvas = UiBuilder::AddCanvas(world, "WaveInfoCanvas", k_waveInfoCanvasOrder);
  if (Camera* cam = Camera::Main()) canvas->SetWorldCamera(cam);
  Object* ui = canvas->GetObject();
  ui->AddComponent<WaveReport>();
  parts.preview = ui->AddComponent<WavePreview>();
  parts.report = ui->AddComponent<WaveReportPanel>();
  BuildPreview(parts.preview, ui, shopButton);
  BuildReport(parts.report, ui);
  return parts;
}

// Every call adds another provider, so call it once per runtime. The world is looked up at each
// dump instead of being captured, so the provider can outlast a scene.
void InstallWaveInfoDump() {
  // The panels found are kept in lists that keep their room from one dump to the next.
  StateDump::AddProvider([previews = std::vector<WavePreview*>(),
                          reports = std::vector<WaveReportPanel*>()](DumpWriter& root) mutable {
    // Clearing first drops pointers from the previous dump, which may belong to a world that is
    // gone; with no current world both lists stay empty.
    previews.clear();
    reports.clear();
    if (World* w = World::Current()) {
      w->FindComponents(previews, true);
      w->FindComponents(reports, true);
    }
    // A missing panel leaves its key out entirely instead of writing null, and if several exist
    // only the first is written.
    if (!previews.empty()) {
      root.Key("wavePreview");
      WritePreview(root, previews.front());
    }
    if (!reports.empty()) {
      root.Key("waveReport");
      WriteReport(root, reports.front());
    }
  });
}

}  // namespace scenes
