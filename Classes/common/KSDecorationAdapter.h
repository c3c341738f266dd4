#pragma once

#include "common/KSSimpleAdapter.h"

// The decoration icons' adapter: it serves its pictures exactly as the simple one does.
class KSDecorationAdapter : public KSSimpleAdapter {
  public:
    static KSDecorationAdapter* create(const engine::Vector<engine::Sprite*>& pictures);
};
