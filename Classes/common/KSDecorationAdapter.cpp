/*
 * Builds the adapter from a picture list, through the inherited init().
 */
#include "common/KSDecorationAdapter.h"

KSDecorationAdapter* KSDecorationAdapter::create(const engine::Vector<engine::Sprite*>& pictures) {
    return engine::createWithInit<KSDecorationAdapter>(pictures);
}
