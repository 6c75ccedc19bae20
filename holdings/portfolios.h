// The portfolio update menu: create a portfolio, give one a new name.
#pragma once

namespace holdings {

void PortfolioUpdateMenu();  // loops until "RETURN TO MAIN MENU"
void CreatePortfolio();      // one attempt to add a portfolio
void RenamePortfolio();      // one attempt to rename one

}  // namespace holdings
