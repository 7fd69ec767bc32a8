/*
 * Feeds the level list and handles its opening and closing. LoadData builds one entry per row plus
 * a footer, and the list asks for their count, size and views through the data source methods.
 * Start does this once out of sight; OnOpen makes sure it has been done, reloads the views and
 * then jumps to the right row. Going back to the main menu passes through the screen fade.
 */
#include "ui/SelectLevel.h"

#include <string>

#include <glm/glm.hpp>

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/GameController.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ListView.h"
#include "ui/CoinContainer.h"
#include "ui/GamePlay.h"
#include "ui/MainMenu.h"
#include "ui/RowCellView.h"
#include "ui/UIController.h"

namespace {

// Takes a pointer to member, so the clip list is read only once a controller is known to exist.
void PlayMusic(SoundController::ClipList SoundController::*list) {
    if (SoundController* s = SoundController::Instance.Get()) s->PlayBackgroundSound(s->*list);
}

}  // namespace

void SelectLevel::Describe(TypeBuilder<SelectLevel>& t) {
    DescribeBase(t);
    t.Field("scroller", &SelectLevel::scroller)
        .Field("rowCellViewPrefab", &SelectLevel::rowCellViewPrefab)
        .Field("footerCellViewPrefab", &SelectLevel::footerCellViewPrefab)
        .Field("numberOfCellsPerRow", &SelectLevel::numberOfCellsPerRow)
        .Field("showing", &SelectLevel::showing);
    t.Method("OnOpen", static_cast<void (SelectLevel::*)()>(&SelectLevel::OnOpen))
        .Method("OnClose", &SelectLevel::OnClose)
        .Method("LoadData", &SelectLevel::LoadData)
        .Method("OnClickBack", &SelectLevel::OnClickBack)
        .Method("OnBeginDrag", &SelectLevel::OnBeginDrag);
}
SLOTFIT_COMPONENT(SelectLevel);

// The result is used as a divisor, so a count of 0 or less set in content must not get through.
int SelectLevel::CellsPerRow() const {
    if (numberOfCellsPerRow > 0) return numberOfCellsPerRow;
    Log::Errorf("SelectLevel: numberOfCellsPerRow is {}; using 3", numberOfCellsPerRow);
    return 3;
}

void SelectLevel::Start() {
    // Laid out once while invisible, so the first opening only recycles views.
    SceneObject* c = container.Get();
    // Remembered because the container is switched on below for the layout, at scale 0 so that it
    // is not seen.
    const bool wasActive = c && c->ActiveSelf();
    if (c) {
        c->transform.localScale = glm::vec3(0.0f);
        c->SetActive(true);
    }
    // Set before LoadData, whose reload needs a source to take the entries from.
    if (ListView* list = scroller.Get()) list->SetDataSource(this);
    LoadData();
    if (c) {
        // Opened before its first frame: it stays open.
        c->SetActive(wasActive);
        c->transform.localScale = glm::vec3(1.0f);
    }
}

// Covers an opening that comes before Start has run. Once this object is the source it returns at
// once, and the entries already built are kept.
void SelectLevel::EnsureDataSource() {
    ListView* list = scroller.Get();
    if (!list || list->DataSource() == this) return;
    list->SetDataSource(this);
    LoadData();
}

void SelectLevel::LoadData() {
    const int perRow = CellsPerRow();
    // Rounds up so that a partly filled last row still counts: 100 levels at 3 per row give (100 +
    // 2) / 3 = 34 rows.
    const int rows = (LocalStorage::TotalLevel + perRow - 1) / perRow;
    data.clear();
    data.reserve(size_t(rows) + 1);
    for (int i = 1; i <= rows; ++i) {
        auto row = std::make_shared<RowData>();
        row->idRow = i;
        data.push_back(std::move(row));
    }
    data.push_back(std::make_shared<FooterData>());
    if (ListView* list = scroller.Get()) list->ReloadData();
}

int SelectLevel::GetNumberOfCells(ListView&) {
    return int(data.size());
}

float SelectLevel::GetCellViewSize(ListView&, int) {
    return kCellViewSize;
}

ListViewCell* SelectLevel::GetCellView(ListView& listView, int, int cellIndex) {
    // The type of the entry, not its position, decides between a row and the footer; an index out
    // of range also falls through to the footer.
    const bool isRow = cellIndex >= 0 && cellIndex < int(data.size()) &&
                       dynamic_cast<const RowData*>(data[size_t(cellIndex)].get()) != nullptr;
    if (isRow) {
        auto* row = listView.GetCellView<RowCellView>(rowCellViewPrefab);
        if (!row) return nullptr;
        const int perRow = CellsPerRow();
        // The object's name counts from 0, unlike the levels shown: with 3 per row, index 2 is
        // named "Cell 6 to 8" while its cells show levels 7 to 9.
        row->sceneObject()->name = "Cell " + std::to_string(cellIndex * perRow) + " to " +
                                   std::to_string(perRow + cellIndex * perRow - 1);
        row->SetData(data, cellIndex);
        return row;
    }
    ListViewCell* footer = listView.GetCellView(footerCellViewPrefab);
    if (footer) footer->sceneObject()->name = "[Cross Ads]";
    return footer;
}

// With 100 levels at 3 per row the last row is 33. Level 91 is in row 30, three rows before it,
// and is centred; level 95 is in row 31, so the list goes to row 33 at the bottom of the view. The
// footer is not counted here.
SelectLevel::JumpTarget SelectLevel::JumpTargetFor(int currentLevelID) const {
    const int perRow = CellsPerRow();
    const int row = (currentLevelID - 1) / perRow;
    const int last = (LocalStorage::TotalLevel - 1) / perRow;
    if (last - row < 3) return {last, 1.0f};
    return {row, 0.5f};
}

void SelectLevel::OnOpen() {
    Log::Info("SelectLevel.OnOpen");
    if (SceneObject* c = container.Get()) {
        c->SetActive(true);
        c->transform.localPosition = glm::vec3(0.0f);
    }
    PlayMusic(&SoundController::listMusicSelectLevel);
    if (UIController* ui = UIController::Instance.Get()) {
        if (GamePlay* g = ui->gamePlay.Get()) g->OnClose();
        if (CoinContainer* coins = ui->coinContainer.Get()) coins->Hide();
    }
    // The order matters: the entries must exist before the reload, and the reload must come before
    // the jump so that the jump works on the current list.
    EnsureDataSource();
    if (ListView* list = scroller.Get()) {
        list->ReloadData();
        // Without a game controller the saved current level is used.
        GameController* gc = GameController::Instance;
        int level = gc ? gc->currentLevelID : LocalStorage::CurrentLevelID();
        // With every level there is passed, where the levels end and the ones on the way begin.
        if (gc && gc->PassedEveryExistingLevel()) level = gc->LastExistingLevel();
        const JumpTarget target = JumpTargetFor(level);
        list->JumpToDataIndex(target.row, target.offset, target.offset, true);
    }
    showing = true;
}

void SelectLevel::OnClose() {
    showing = false;
    BaseUI::OnClose();
}

// The switch of screens is handed to the fade as a callback, so it may run later; the Ref makes it
// do nothing if this screen is gone by then. Without a UIController there is no fade and the
// switch happens at once.
void SelectLevel::OnClickBack() {
    Ref<SelectLevel> self(this);
    auto back = [self] {
        if (!self) return;
        self->OnClose();
        UIController* ui = UIController::Instance.Get();
        if (ui && ui->mainMenu) ui->mainMenu->OnOpen();
        PlayMusic(&SoundController::listMusicMainMenu);
    };
    if (UIController* ui = UIController::Instance.Get())
        ui->StartFadeScreen(back);
    else
        back();
}

void SelectLevel::OnBeginDrag() {
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->scrollPage);
}
