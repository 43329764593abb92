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

const TNode* TNode::chainHead(int bucket) const {
  // The head is the one child of the bucket that no sibling links to.
  const TNode* block = firstChild();
  const int count = childCount();
  for (int i = 0; i < count; ++i) {
    if (bucketOf(block[i].c) != bucket) continue;
    bool linkedTo = false;
    for (int j = 0; j < count && !linkedTo; ++j) linkedTo = block[j].nextInChain() == &block[i];
    if (!linkedTo) return &block[i];
  }
  return nullptr;
}
