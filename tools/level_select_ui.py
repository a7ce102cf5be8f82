#!/usr/bin/env python3
"""Writes the challenge grid templates: content/prefabs/LevelSelect/PopupSelectLevelTurnBase.json
(the popup with its recycling list) and LevelBoxRow.json (one row of three level boxes)."""
import json
import os

os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
class B:
    def __init__(s): s.objs=[]; s.n=0
    def add(s,name,parent=None,rt=None,comps=(),active=True):
        s.n+=1; o={"id":s.n,"name":name}
        if parent: o["parent"]=parent
        if not active: o["active"]=False
        r={"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"sizeDelta":[100,100],"anchoredPosition":[0,0],"pivot":[0.5,0.5]}
        if rt: r.update(rt)
        o["components"]=[r]+list(comps); s.objs.append(o); return s.n
    def comp(s,i,c):
        s.objs[i-1]["components"].append(c)
def stretch(inset=(0,0)): return {"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[-inset[0],-inset[1]]}
def img(color, shape=1, radius=40, **kw):
    d={"type":"Image","color":color,"shape":shape,"cornerRadius":radius}; d.update(kw); return d
def txt(t, size, color="@textLight", outline=6): return {"type":"Text","text":t,"fontSize":size,"color":color,"outlineWidth":outline,"outlineColor":"@textOutline"}
def btn(target): return {"type":"Button","transition":1,"targetGraphic":target,"normalColor":"#FFFFFF","pressedColor":"#C8C8C8"}
def icon(b,parent,name,sprite,size,pos,color="@uiIcon"):
    return b.add(name,parent,{"sizeDelta":[size,size],"anchoredPosition":pos},[img("#FFFFFF",5,0,sprite=sprite,spriteColor=color)])

# --- the row of three boxes ---
r=B()
row=r.add("LevelBoxRow",None,{"anchorMin":[0,1],"anchorMax":[1,1],"sizeDelta":[0,420],"pivot":[0.5,1]})
boxes=[]
for i in range(3):
    box=r.add("Box %d"%(i+1),row,{"anchorMin":[i/3,0],"anchorMax":[(i+1)/3,1],"sizeDelta":[0,0]})
    cont=r.add("Container",box,{"sizeDelta":[270,390]},[img("@uiPanelInner",1,36,outlineColor="@uiPanelOutline",outlineWidth=6,shadow=True,shadowOffset=[0,-10])])
    lvl=r.add("Level",cont,{"anchorMin":[0,1],"anchorMax":[1,1],"sizeDelta":[-20,70],"anchoredPosition":[0,-50]},[txt("Challenge 1",32)])
    reward=r.add("Reward",cont,{"anchorMin":[0.5,0],"anchorMax":[0.5,0],"sizeDelta":[220,60],"anchoredPosition":[0,42]},[img("@uiCoinCounterBack",1,30)])
    icon(r,reward,"Coin","coin",46,[-70,0],"@coin")
    rtext=r.add("Reward Text",reward,{"sizeDelta":[130,56],"anchoredPosition":[25,0]},[txt("0",40)])
    def panel(name):
        return r.add(name,cont,{"sizeDelta":[250,210],"anchoredPosition":[0,10]},active=False)
    locked=panel("Locked")
    icon(r,locked,"Lock","lock",100,[0,35],"@uiButtonGreyDark")
    r.add("Label",locked,{"sizeDelta":[240,44],"anchoredPosition":[0,-40]},[txt("Unlock at level",28,"@textDark",0)])
    unlockAt=r.add("Unlock Level",locked,{"sizeDelta":[240,60],"anchoredPosition":[0,-85]},[txt("0",44,"@textDark",0)])
    avail=panel("Available")
    buy=r.add("Buy Button",avail,{"sizeDelta":[220,120],"anchoredPosition":[0,0]},[img("@uiButtonGreen",1,40,gradient=True,color2="@uiButtonGreenDark",outlineColor="@uiButtonGreenDark",outlineWidth=6,shadow=True,shadowOffset=[0,-8])])
    r.comp(buy,btn(buy))
    price=r.add("Price",buy,stretch())
    icon(r,price,"Coin","coin",52,[-55,0],"@coin")
    cost=r.add("Cost",price,{"sizeDelta":[120,70],"anchoredPosition":[30,0]},[txt("0",44)])
    free=r.add("Free",buy,stretch(),[txt("FREE",46)],active=False)
    def play_panel(name, sprite, color, label):
        p=panel(name)
        b2=r.add("Play Button",p,{"sizeDelta":[200,150],"anchoredPosition":[0,0]},[img(color,1,44,gradient=True,color2=color+"Dark",outlineColor=color+"Dark",outlineWidth=6,shadow=True,shadowOffset=[0,-8])])
        r.comp(b2,btn(b2))
        icon(r,b2,"Icon",sprite,80,[0,14])
        r.add("Label",b2,{"sizeDelta":[200,40],"anchoredPosition":[0,-48]},[txt(label,30)])
        return p,b2
    unl,pb1=play_panel("Unlocked","play","@uiButtonBlue","PLAY")
    fail,pb2=play_panel("Failed","restart","@uiButtonOrange","RETRY")
    comp_,pb3=play_panel("Completed","trophy","@uiButtonPurple","DONE")
    r.comp(box,{"type":"SelectLevelBox","container":cont,"lockedPanel":locked,"availablePanel":avail,"unlockedPanel":unl,
        "failedPanel":fail,"completedPanel":comp_,"pricePanel":price,"freePanel":free,"levelText":lvl,"unlockAtLevelText":unlockAt,
        "rewardCoinText":[rtext],"unlockCostText":cost,"unlockButton":buy,"playButtons":[pb1,pb2,pb3]})
    boxes.append(box)
r.comp(row,{"type":"LevelBoxCellView","rowCellViews":boxes})
json.dump({"objects":r.objs},open("content/prefabs/LevelSelect/LevelBoxRow.json","w"),indent=1)

# --- the popup ---
p=B()
root=p.add("Popup Select Level",None,stretch(),active=True)
p.add("Shade",root,stretch(),[img("@uiPopupShade",0,0)])
panel=p.add("Panel",root,{"sizeDelta":[980,1560],"anchoredPosition":[0,-20]},[img("@uiPanel",1,60,outlineColor="@uiPanelOutline",outlineWidth=10,shadow=True,shadowOffset=[0,-16])])
rib=p.add("Ribbon",panel,{"anchorMin":[0.5,1],"anchorMax":[0.5,1],"sizeDelta":[760,160]},[img("@uiRibbon",1,40,gradient=True,color2="@uiRibbonDark")])
p.add("Title",rib,stretch(),[txt("",72,outline=8),{"type":"ModeNameText","gameMode":2}])
close=p.add("Close",panel,{"anchorMin":[1,1],"anchorMax":[1,1],"sizeDelta":[130,130],"anchoredPosition":[-30,-30]},[img("@uiButtonRed",1,65,gradient=True,color2="@uiButtonRedDark",outlineColor="@uiButtonRedDark",outlineWidth=6,shadow=True,shadowOffset=[0,-12])])
p.comp(close,btn(close))
icon(p,close,"Icon","close",70,[0,0])
view=p.add("Level List",panel,{"sizeDelta":[900,1180],"anchoredPosition":[0,10]},[img("@uiPanelInner",1,30,outlineColor="@uiPanelOutline",outlineWidth=5),{"type":"RectMask2D"}])
content=p.add("Content",view,{"anchorMin":[0,1],"anchorMax":[1,1],"sizeDelta":[0,0],"pivot":[0.5,1]})
p.comp(view,{"type":"ScrollRect","vertical":True,"horizontal":False,"content":content})
p.comp(view,{"type":"RecyclingList","scrollRect":view})
p.comp(view,{"type":"LevelBoxController","scroller":view,"cellViewPrefab":"LevelSelect/LevelBoxRow","numberOfCellsPerRow":3})
allb=p.add("Unlock All Button",panel,{"anchorMin":[0.5,0],"anchorMax":[0.5,0],"sizeDelta":[620,150],"anchoredPosition":[0,110]},[img("@uiButtonOrange",1,50,gradient=True,color2="@uiButtonOrangeDark",outlineColor="@uiButtonOrangeDark",outlineWidth=6,shadow=True,shadowOffset=[0,-10])])
p.comp(allb,btn(allb))
p.add("Label",allb,{"sizeDelta":[600,70],"anchoredPosition":[0,22]},[txt("UNLOCK ALL",52)])
price=p.add("Price",allb,{"sizeDelta":[600,50],"anchoredPosition":[0,-36]},[txt("",36)])
p.comp(root,{"type":"PopupSelectLevelTurnBase","closeButton":close,"levelBoxController":view,"buttonOpenPopupUnlockAllLevel":allb,"unlockAllPriceText":price})
json.dump({"objects":p.objs},open("content/prefabs/LevelSelect/PopupSelectLevelTurnBase.json","w"),indent=1)
