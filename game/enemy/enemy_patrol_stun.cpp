// The dynamite's blast: he goes limp as a ragdoll for 15 s with a countdown on screen, then gets
// up and walks on. A second blast meanwhile starts the 15 s afresh.
#include <cmath>

#include "game/enemy/enemy_patrol.h"

namespace lk {

namespace {
constexpr float kStunSeconds = 15;
constexpr float kCountdownLinger = 5;
constexpr float kFallSoundDelay = 1;
constexpr float kBlastImpulse = 30;
constexpr float kLimbDrag = 2;
constexpr float kLimbAngularDrag = 5;
constexpr float kLostBelowHeight = -5;  // fallen out of the house: put back where he was hit
}  // namespace

void EnemyPatrol::OnExplosionHit(Vec3 explosionPosition) {
    LogThrottled("OnExplosionHit() called");
    if (isPerformingKnockout)
        return;
    const bool alreadyStunned = isKnockedOut;
    StopEverySequence();
    isChasing = false;
    reactingToTrap = false;
    if (animator)
        animator->SetEnabled(false);
    agent->SetStopped(true);
    agent->ResetPath();
    agent->SetEnabled(false);
    if (!alreadyStunned)  // where he stood, not where the first blast threw him
        knockoutPosition = Object().Position();
    isKnockedOut = true;
    countdownSequence_ = StartSequence(podriv());
    GoLimp(true);
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        const Vec3 away = Object().Position() - explosionPosition;
        if (glm::length(away) > 1e-5f)
            body->AddImpulse(glm::normalize(away) * kBlastImpulse);
    }
    if (hitSound && audioSource)
        audioSource->PlayOneShot(hitSound);
    isPerformingKnockout = false;
    StartSequence(HandleFallSound());
    stunSequence_ = StartSequence(DisableEnemyTemporarily());
}

// Limp, every body part and his own body fall under gravity and collide; firm again, they follow
// the animation and the agent.
void EnemyPatrol::GoLimp(bool limp) {
    for (const Ref<Rigidbody>& part : bodyParts) {
        Rigidbody* body = part.Get();
        if (!body)
            continue;
        body->isKinematic = !limp;
        body->useGravity = limp;
        if (BoxCollider* box = body->GetComponent<BoxCollider>())
            box->isTrigger = !limp;
        if (limp) {
            body->drag = kLimbDrag;
            body->angularDrag = kLimbAngularDrag;
        }
    }
    if (Rigidbody* own = GetComponent<Rigidbody>()) {
        own->isKinematic = !limp;
        own->useGravity = limp;
    }
}

Sequence EnemyPatrol::podriv() {
    if (timerUI)
        timerUI->SetActive(true);
    for (float remaining = kStunSeconds; remaining > 0; remaining -= 1) {
        if (Text* text = timerText.Get())
            text->SetText(Format("{0}", int(std::ceil(remaining))));
        co_await WaitSeconds(1);
    }
    if (timerUI)
        timerUI->SetActive(false);
    co_await WaitSeconds(kCountdownLinger);
}

Sequence EnemyPatrol::HandleFallSound() {
    co_await WaitSeconds(kFallSoundDelay);
    if (fallSound && audioSource)
        audioSource->PlayOneShot(fallSound);
}

Sequence EnemyPatrol::DisableEnemyTemporarily() {
    co_await WaitSeconds(kStunSeconds);
    if (Object().Position().y < kLostBelowHeight)
        Object().SetPosition(knockoutPosition);
    GoLimp(false);
    // He gets up on his feet, facing the way he lay.
    const Vec3 forward = Object().Rotation() * kForward;
    const Vec3 flat{forward.x, 0, forward.z};
    Object().SetRotation(glm::dot(flat, flat) > 1e-6f ? LookRotation(glm::normalize(flat))
                                                      : Quat(1, 0, 0, 0));
    agent->SetEnabled(true);
    if (animator)
        animator->SetEnabled(true);
    isKnockedOut = false;
    for (const char* flag : {"isWalking", "isInspecting", "isSettingTrap", "isAttack"})
        SetFlag(animator.Get(), flag, false);
    GoToNextPatrolPoint();
}

}  // namespace lk
