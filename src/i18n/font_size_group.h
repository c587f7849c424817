#pragma once
// FontSizeGroup: related texts shown at one size, the smallest that their automatic sizing chose.
// On the first frame it waits for the next physics step (the texts have been sized by then),
// switches automatic sizing off for every element and gives each the smallest size.
#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace gyre {

class Text;

class FontSizeGroup : public Component {
 public:
  /// The texts kept at one size.
  std::vector<Ref<Text>> elements;

  void Start() override;
  /// Gives every element the smallest current size and switches automatic sizing off.
  void Equalise();

 private:
  Routine EqualiseAfterLayout();
};

}  // namespace gyre
