// Registration of the readers of the bars shared by the garden and the battle, whose node
// classes live with the header and footer.
#pragma once

void registerFooterNodeReader();
void registerHeaderLayerReader();
