// The battle field: placing and spawning lives, the saved layout, touches and the trace line.
#include "Battle/CharaNode.h"
#include "Battle/PlayScene.h"
#include "Core/Const.h"
#include "Core/SoundManager.h"
#include "Core/UtilColor.h"
#include "Core/UtilNumber.h"
#include "Manager/ChainTableDataManager.h"
#include "Manager/CharaTableDataManager.h"
#include "Manager/PlaySceneDataManager.h"
#include "Manager/UserDataManager.h"
#include "SDK/NativeLauncher.h"
#include "actions/Actions.h"
#include "events/Touch.h"
#include "scene/DrawingNode.h"
#include "scene/Sprite.h"

namespace {
constexpr int kDimColor = 0x777777;
// Tracing starts on the fifth move event, so a finger that trembles a little still counts as a
// tap.
constexpr int kTapMoves = 4;

// Callers add the life to the selection first, so n includes it and the first life asks for entry
// 1.
float chainWeight(size_t n) {
    return ChainTableDataManager::getInstance()->getData(static_cast<int>(n)).weight;
}

void vibrate() {
    if (SoundManager::getInstance()->getVibrationEnable()) NativeLauncher::playLightVibration();
}
}  // namespace

// Reads the table directly, so row must be below MAX_ROW and line below MAX_LINE, as in the two
// methods on cellFree.
pf::Point PlayScene::getCharaPostionFromColumn(pf::Node*, Column cell) const {
    return cellPositions[cell.row][cell.line];
}

// Lower row numbers are drawn in front: with 5 rows, row 0 gets 5 and row 4 gets 1.
int PlayScene::getCharaZOrderFromColumn(Column cell) const {
    return Const::MAX_ROW - cell.row;
}

bool PlayScene::getCanUseColumn(Column cell) const {
    return cellFree[cell.row][cell.line];
}

void PlayScene::setCanUseColumn(bool free, Column cell) {
    cellFree[cell.row][cell.line] = free;
}

// Puts a life on a given cell and marks that cell as taken. The caller picks a free cell, since
// this is not checked here. The empty id places nothing, and every other id uses up a tag, so no
// two lives made here share one.
void PlayScene::createCharaNode(int charaId, Column cell) {
    if (charaId == Const::NULL_CHARA_ID) return;
    lastCharaTag += 1;
    const CharaTableData record = CharaTableDataManager::getInstance()->getData(charaId);
    CharaNode* life = CharaNode::create(charaId, record.grade, record.attribute);
    if (life == nullptr) return;  // a missing picture places nothing (logged by the loader)
    life->setCurrentColumn(cell);
    life->setTag(lastCharaTag);
    life->setPosition(getCharaPostionFromColumn(life, cell));
    charaContainer->addChild(life, getCharaZOrderFromColumn(cell));
    life->setScale(0.f);
    life->runAction(pf::Sequence::create({pf::ScaleTo::create(0.1f, 1.2f), pf::ScaleTo::create(0.1f, 1.0f)}));
    fieldCharas.pushBack(life);
    // Marked only after the life exists, so a missing picture leaves the cell free.
    setCanUseColumn(false, cell);
    // A life that appears while others are selected gets the dim colour at once if it cannot join
    // them.
    if (!selectedCharas.empty() && selectedCharas.front()->getCharaId() != charaId)
        life->setColor(UtilColor::getColorForHex(kDimColor));
}

// Picks a random free cell and a random deck entry. Returns false when the field is full or the
// deck is empty. An id held by the skill replaces the draw from the deck.
bool PlayScene::addCharaNode() {
    std::vector<Column> free;
    for (int r = 0; r < Const::MAX_ROW; ++r)
        for (int l = 0; l < Const::MAX_LINE; ++l)
            if (getCanUseColumn(Column(r, l))) free.emplace_back(r, l);
    if (free.empty()) return false;
    const pf::ValueList deck = UserDataManager::getInstance()->getDeck();
    if (deck.empty()) return false;
    const Column cell = free[UtilNumber::getRandomInteger(0, static_cast<int>(free.size()) - 1)];
    int id = PlaySceneDataManager::getInstance()->getSkillAllSelfCharaId();
    if (id == Const::NULL_CHARA_ID)
        id = deck[UtilNumber::getRandomInteger(0, static_cast<int>(deck.size()) - 1)].toInt();
    createCharaNode(id, cell);
    return true;
}

// Every cell is first written as empty and then overwritten where a life stands, so a cell that
// has lost its life does not keep its old id.
void PlayScene::saveFieldCharaId() {
    pf::ValueDict field;
    for (int r = 0; r < Const::MAX_ROW; ++r)
        for (int l = 0; l < Const::MAX_LINE; ++l)
            field[PlaySceneDataManager::getFieldCharaIdKey(Column(r, l))] = pf::Value(Const::NULL_CHARA_ID);
    for (CharaNode* life : fieldCharas)
        field[PlaySceneDataManager::getFieldCharaIdKey(life->getCurrentColumn())] = pf::Value(life->getCharaId());
    PlaySceneDataManager::getInstance()->setFieldCharaIds(field);
}

// Expects a point in the container's space. Where lives overlap, the first in field order wins,
// and lives already sent to attack are passed over.
CharaNode* PlayScene::lifeUnder(const pf::Point& at) const {
    for (CharaNode* life : fieldCharas)
        if (!life->getDeath() && life->boundingBox().contains(at)) return life;
    return nullptr;
}

// Greys the lives that differ from the first selected one; with dim false every life returns to
// white, whatever is selected.
void PlayScene::tintField(bool dim) {
    const int first = selectedCharas.empty() ? Const::NULL_CHARA_ID : selectedCharas.front()->getCharaId();
    for (CharaNode* life : fieldCharas) {
        const bool grey = dim && life->getCharaId() != first;
        life->setColor(UtilColor::getColorForHex(grey ? kDimColor : 0xFFFFFF));
    }
}

// The field follows one finger: while it is down, other touches change nothing.
bool PlayScene::onTouchBegan(pf::Touch* touch) {
    // A second finger is accepted but its id is not stored, so the other handlers drop its events.
    if (activeTouchId != -1) return true;
    activeTouchId = touch->id();
    isTracing = false;
    moveEventCount = 0;
    lastTouchedTag = -1;
    const pf::Point at = charaContainer->toNodeSpace(touch->location());
    if (CharaNode* life = lifeUnder(at)) {
        lastTouchedTag = life->tag();
        SoundManager::getInstance()->playSoundEffect("connect.mp3");
        selectedCharas.pushBack(life);
        life->select(chainWeight(selectedCharas.size()));
        vibrate();
    }
    return true;
}

void PlayScene::onTouchMoved(pf::Touch* touch) {
    if (touch->id() != activeTouchId) return;
    const pf::Point at = charaContainer->toNodeSpace(touch->location());
    // The loop walks a copy, so a change to fieldCharas along the way cannot upset it.
    const pf::RefList<CharaNode> lives = fieldCharas;
    for (CharaNode* life : lives) {
        if (life->getDeath() || !life->boundingBox().contains(at)) continue;
        // The finger is still on the life handled last, so nothing is selected or undone twice.
        if (life->tag() == lastTouchedTag) break;
        lastTouchedTag = life->tag();
        if (life->getSelect()) {
            const size_t n = selectedCharas.size();
            // Moving back one step undoes the last link: with A, B and C selected, returning to B
            // drops C. Touching A from C changes nothing.
            if (n > 1 && selectedCharas[n - 2] == life) {
                CharaNode* last = selectedCharas.popBack();
                last->deselect();
            }
            continue;
        }
        if (selectedCharas.empty() || life->getCharaId() == selectedCharas.front()->getCharaId()) {
            SoundManager::getInstance()->playSoundEffect("connect.mp3");
            selectedCharas.pushBack(life);
            life->select(chainWeight(selectedCharas.size()));
            vibrate();
            break;
        }
    }
    if (!isTracing) {
        moveEventCount += 1;
        if (moveEventCount > kTapMoves && !selectedCharas.empty()) {
            isTracing = true;
            tintField(true);
        }
    }
}

void PlayScene::onTouchEnded(pf::Touch* touch) {
    if (touch->id() != activeTouchId) return;
    activeTouchId = -1;
    tintField(false);
    // A tap sends its single life to attack, but a trace needs at least two; a trace that ends
    // with one life is undone.
    if (!isTracing || selectedCharas.size() >= 2) {
        for (CharaNode* life : selectedCharas) {
            // Marking the life now keeps it from being picked again while it waits. The queue
            // holds tags in the order of selection.
            life->setDeath(true);
            attackQueue.push_back(life->tag());
        }
    } else {
        for (CharaNode* life : selectedCharas) life->deselect();
    }
    selectedCharas.clear();
}

// A cancelled touch releases the selection and sends nothing to attack, even after a long trace.
void PlayScene::onTouchCancelled(pf::Touch* touch) {
    if (touch->id() != activeTouchId) return;
    activeTouchId = -1;
    tintField(false);
    for (CharaNode* life : selectedCharas) life->deselect();
    selectedCharas.clear();
}

// Takes the drawn pieces off the field and empties both lists. drawSelectedLine only adds, so this
// has to run before the line is drawn anew.
void PlayScene::resetSelectedLine() {
    for (pf::Node* n : traceSegments) n->removeFromParent();
    for (pf::Node* n : traceBalls) n->removeFromParent();
    traceSegments.clear();
    traceBalls.clear();
}

// Joins neighbouring lives in the selection: three lives give two segments and three balls, and
// fewer than two give nothing.
void PlayScene::drawSelectedLine() {
    auto pointOf = [](CharaNode* life) {
        return pf::Point(life->position().x, life->position().y + life->contentSize().height / 2);
    };
    // Lives reach MAX_ROW at most, so the line lies above them all and the balls one step above
    // the line.
    const int z = Const::MAX_ROW + 1;
    auto addBall = [&](const pf::Point& at) {
        if (pf::Sprite* ball = pf::Sprite::createFromFrame("play_chara_connect_ball.png")) {
            ball->setPosition(at);
            charaContainer->addChild(ball, z + 1);
            traceBalls.pushBack(ball);
        }
    };
    for (size_t i = 0; i + 1 < selectedCharas.size(); ++i) {
        const pf::Point from = pointOf(selectedCharas[i]);
        const pf::Point to = pointOf(selectedCharas[i + 1]);
        pf::DrawingNode* line = pf::DrawingNode::create();
        line->drawSegment(from, to, 5, UtilColor::getColor4fForHex(0x00CCFF, 200.f));
        // Drawn second and narrower, so the blue stays visible as an edge on both sides.
        line->drawSegment(from, to, 3, UtilColor::getColor4fForHex(0xFFFFFF, 255.f));
        charaContainer->addChild(line, z);
        traceSegments.pushBack(line);
        // Each segment adds the ball at its end, so the starting ball is needed just once.
        if (i == 0) addBall(from);
        addBall(to);
    }
}
