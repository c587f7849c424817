#pragma once
// A loop: a ring that closes round the entering ball. For now this holds only the statics every
// level shares: the global count of required entries and the registry of loops by order number.
#include <map>

#include "platform/component.h"
#include "platform/event.h"
#include "platform/ref.h"

namespace gyre {

class Loop : public Component {
 public:
  /// Required entries still open in the level; 0 at program start.
  static int ENTRADAS_NEC() { return g_entradas_nec; }
  /// Stores `value`, then raises OnEntradaNecChanged with it.
  static void SetENTRADAS_NEC(int value);
  /// Raised with the new value on every write of ENTRADAS_NEC.
  static inline Event<int> OnEntradaNecChanged;

  /// Loops by order number; every scene load through the level catalogue empties it.
  static inline std::map<int, Ref<Loop>> DIC_LOOPS;
  /// The loop registered under `ordemNum`, or nullptr.
  static Loop* GetLoopByOrdem(int ordemNum);

 private:
  static inline int g_entradas_nec = 0;
};

}  // namespace gyre
