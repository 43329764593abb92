#include "model/TNode.h"

bool TNode::searchText(std::string_view s) const {
  if (s.empty()) return false;
  const TNode* node = this;
  for (char letter : s) {
    node = node->getChild(letter);
    if (!node) return false;
  }
  return node->isEnd;
}
