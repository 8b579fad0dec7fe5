// Applied once, when the component is first enabled.
#include "data/text_mesh_sorting.h"

#include "platform/text.h"

void TextMeshSorting::OnEnable() {
  if (applied_) return;
  applied_ = true;
  eng::TextMesh* mesh = GetComponent<eng::TextMesh>();
  if (mesh == nullptr) return;
  if (!sortingLayerName.empty()) mesh->SetSortingLayer(sortingLayerName);
  if (sortingOrder > 0) mesh->sortingOrder = sortingOrder;
}
